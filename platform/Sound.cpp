#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

namespace {

// The device module, opened once, at the first sound; null when it cannot be
// (then nothing plays, as for a file that cannot be played).
Sound* openDevice()
{
    QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/ostrel-sound"));
    using Make = Sound* (*)();
    const auto make = reinterpret_cast<Make>(module.resolve("ostrelSoundDevice"));
    return make ? make() : nullptr;  // the module stays loaded for the program's life
}

}  // namespace

QtSound::~QtSound()
{
    delete device_;
}

void QtSound::play(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    if (!opened_) {
        opened_ = true;
        device_ = openDevice();
    }
    if (device_)
        device_->play(path);
}

void QtSound::stop()
{
    if (device_)
        device_->stop();
}

void QtSound::beep()
{
    QApplication::beep();
}

}  // namespace platform
