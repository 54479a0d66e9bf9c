#include "platform/Sound.h"

#include "platform/ShippedData.h"

#include <QApplication>

namespace platform {

namespace {

// The device module, opened once, at the first sound, from beside the
// executable or the installed module folder (lib/ostrel); null when it
// cannot be opened: then nothing plays, as for a file that cannot be.
Sound* openDevice()
{
    using Make = Sound* (*)();
    const auto make = reinterpret_cast<Make>(shippedModuleEntry(QStringLiteral("ostrel-sound.so"), "ostrelSoundDevice"));
    return make ? make() : nullptr;
}

}  // namespace

QtSound::~QtSound()
{
    delete device_;
}

void QtSound::play(const QString& path)
{
    const QString file = playableSound(path);
    if (file.isEmpty())
        return;
    if (!opened_) {
        opened_ = true;
        device_ = openDevice();
    }
    if (device_)
        device_->play(file);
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
