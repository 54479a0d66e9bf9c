#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace platform {

QtSound::~QtSound()
{
    delete effect_;
}

void QtSound::play(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    if (!effect_)
        effect_ = new QSoundEffect;
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(path));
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
