// The sound device (an audio system's connection, its threads) is made at the
// first sound played, not when the program starts.
#include "platform/ShippedData.h"
#include "platform/Sound.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Sound, TheDeviceIsMadeAtTheFirstSound)
{
    QTemporaryDir home;
    const platform::ShippedDataOverride shipped(QStringLiteral(OSTREL_BUILD_DIR));
    platform::QtSound sound;
    sound.stop();
    EXPECT_FALSE(sound.deviceMade());
    sound.play(home.filePath(QStringLiteral("none.wav")));  // nothing to play
    EXPECT_FALSE(sound.deviceMade());
    const QString click = platform::playableSound(home.filePath(QStringLiteral("click.WAV")));
    ASSERT_FALSE(click.isEmpty()) << "the shipped click";
    sound.play(click);
    EXPECT_TRUE(sound.deviceMade());
    sound.stop();
}

}  // namespace
