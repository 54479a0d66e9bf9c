#pragma once
// The network jobs' desk over the program's windows: program-log lines
// stamped with the reading's time, balloon notices under the main window's
// boxes, the status-message window, the lamps of the main window and its
// timers by name.
#include "core/StatusMessage.h"
#include "netservices/NetDesk.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

namespace netservices {

// The main window's timers the jobs stop and start.
struct DeskTimers {
    platform::Timer& TimComFail;
    platform::Timer& TimerFTP;
    platform::Timer& timWU;
    platform::Timer& TimUI;
    platform::Timer& TimAlarm;
};

class ProgramDesk final : public NetDesk {
public:
    ProgramDesk(WindowSystem& windows, StatusWindow& status, MainWindowLive& live, const StationClock& clock,
                DeskTimers timers)
        : windows_(windows), status_(status), live_(live), clock_(clock), timers_(timers)
    {
    }

    void log(const QString& message) override;
    void balloon(const Balloon& b) override;
    QString statusText() const override;
    bool statusVisible() const override;
    void showStatus(const QString& text) override;
    void afterStatusClosed(std::function<void()> then) override;
    void setLamp(Lamp lamp, bool running) override;
    void stopTimer(JobTimer t) override;
    void startTimer(JobTimer t) override;
    void failed(const char* job, const QString& message) override;
    void succeeded(const char* job) override;

private:
    platform::Timer& timer(JobTimer t);

    WindowSystem& windows_;
    StatusWindow& status_;
    MainWindowLive& live_;
    const StationClock& clock_;
    DeskTimers timers_;
};

}  // namespace netservices
