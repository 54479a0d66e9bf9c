// The sound device: WAV files played through Qt Multimedia. Built as a module
// of its own (ostrel-sound.so beside the executable) that the program opens at
// its first sound, so that Qt Multimedia and the audio libraries under it
// are not loaded, nor the audio system asked about its devices, at start-up.
#include "platform/Sound.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

class SoundDevice final : public platform::Sound {
public:
    void play(const QString& path) override
    {
        effect_.stop();
        effect_.setSource(QUrl::fromLocalFile(path));
        effect_.play();
    }
    void stop() override { effect_.stop(); }
    void beep() override {}

private:
    QSoundEffect effect_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) platform::Sound* ostrelSoundDevice()
{
    return new SoundDevice;
}
