#pragma once

namespace platform {

class Clock;
class FileDialogs;
class MessageBoxes;
class NetworkState;
class Sound;
class Launcher;
class ProcessControl;
class TimeZoneSource;

// The platform services the program reaches from anywhere. Each starts as the
// real implementation; tests replace them with doubles (see ServicesOverride).
struct Services {
    Clock* clock = nullptr;
    MessageBoxes* boxes = nullptr;
    Sound* sound = nullptr;
    Launcher* launcher = nullptr;
    ProcessControl* process = nullptr;
    TimeZoneSource* timeZone = nullptr;
    FileDialogs* fileDialogs = nullptr;
    NetworkState* network = nullptr;
};

Services& services();

Clock& clock();
MessageBoxes& boxes();
Sound& sound();
Launcher& launcher();
ProcessControl& process();
TimeZoneSource& timeZone();
FileDialogs& fileDialogs();
NetworkState& network();

// Installs other services for its lifetime and puts the previous ones back.
class ServicesOverride {
public:
    explicit ServicesOverride(const Services& replacement);
    ~ServicesOverride();
    ServicesOverride(const ServicesOverride&) = delete;
    ServicesOverride& operator=(const ServicesOverride&) = delete;

private:
    Services saved_;
};

}  // namespace platform
