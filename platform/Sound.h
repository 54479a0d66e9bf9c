#pragma once
#include <QString>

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

// The program's sound: the device (Qt Multimedia, in a module of its own) is
// opened at the first sound, not at start-up.
class QtSound final : public Sound {
public:
    ~QtSound() override;
    void play(const QString& path) override;
    void stop() override;
    void beep() override;

private:
    Sound* device_ = nullptr;
    bool opened_ = false;
};

}  // namespace platform
