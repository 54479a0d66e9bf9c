// The files that come with the program, found beside the executable (build
// tree) or in <prefix>/share/ostrel (installed).
#include "platform/ShippedData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a one-byte file at path, making its parent folders first; a failed open ends this helper,
// and the calling test then goes on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

TEST(ShippedData, FoundBesideTheExecutableOrInTheInstalledDataFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    touch(t + "/build/ostrel-help.html");
    touch(t + "/prefix/share/ostrel/ostrel-help.html");
    // The bin folders stay empty: the executable folder only has to exist for the lookup to search
    // beside it and in the share/ostrel folder of its parent.
    QDir().mkpath(t + "/prefix/bin");
    // bare has no file beside its bin and no share folder, so this case expects an empty string.
    QDir().mkpath(t + "/bare/bin");
    struct Case {
        QString executableFolder;
        QString expected;
    };
    const Case cases[] = {
        {t + "/build", t + "/build/ostrel-help.html"},
        {t + "/prefix/bin", t + "/prefix/share/ostrel/ostrel-help.html"},
        {t + "/bare/bin", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder.toStdString());
        // Declared inside the loop, so each case's override is gone before the next one is made.
        const platform::ShippedDataOverride from(c.executableFolder);
        EXPECT_EQ(platform::helpDocument(), c.expected);
    }
}

TEST(ShippedData, ASoundMissingFromTheProgramFolderPlaysTheShippedOne)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString t = tmp.path();
    // click.WAV is only in the shipped folder, while Ostrel.WAV is only in home.
    touch(t + "/prefix/share/ostrel/click.WAV");
    touch(t + "/home/Ostrel.WAV");
    const platform::ShippedDataOverride from(t + "/prefix/bin");
    EXPECT_EQ(platform::playableSound(t + "/home/Ostrel.WAV"), t + "/home/Ostrel.WAV");  // the user's own
    // Missing from home, so the shipped file of the same name is given; other.WAV is in neither,
    // so the result is empty.
    EXPECT_EQ(platform::playableSound(t + "/home/click.WAV"), t + "/prefix/share/ostrel/click.WAV");
    EXPECT_EQ(platform::playableSound(t + "/home/other.WAV"), QString());
}

}  // namespace
