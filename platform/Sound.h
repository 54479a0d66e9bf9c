#pragma once
#include <QString>

#include <memory>

class QSoundEffect;

namespace platform {

// Plays short WAV files without waiting. A sound missing from the program
// folder plays the copy shipped with the program; a file that cannot be
// played plays nothing (no default sound).
class Sound {
public:
    virtual ~Sound() = default;
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
    virtual void beep() = 0;
};

// The program's sound (Qt Multimedia): the sound device is made at the first
// sound, not at start-up.
class QtSound final : public Sound {
public:
    QtSound();
    ~QtSound() override;
    void play(const QString& path) override;
    void stop() override;
    void beep() override;
    // The sound device has been made (by the first sound played).
    bool deviceMade() const { return bool(effect_); }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace platform
