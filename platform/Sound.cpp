/*
 * Plays sounds through one QSoundEffect that is made at the first play, after the path is resolved
 * by playableSound; stop and beep never make it.
 */
#include "platform/Sound.h"

#include "platform/ShippedData.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

void QtSound::play(const QString& path)
{
    const QString file = playableSound(path);
    if (file.isEmpty())
        return;
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    // Ends any sound still playing before its source changes.
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(file));
    effect_->play();
}

void QtSound::stop()
{
    if (effect_)
        effect_->stop();
}

void QtSound::beep()
{
    QApplication::beep();
}

}  // namespace platform
