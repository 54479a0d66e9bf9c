#pragma once
// What the mail, weather-network and APRS jobs need of the main window: the
// program log, the balloon notices, the status-message window, the lamps and
// the timers they pause. The program implements it over its windows; tests
// record the calls.
#include "station/StationDisplay.h"

#include <QObject>
#include <QString>

#include <functional>

namespace netservices {

// The value boxes a balloon notice is placed under.
enum class Anchor { TxtHeatInd, TxtWindChill };

// The lamps of Form1.Picture2 the jobs light.
enum class Lamp { Ftp = StatusLamp::Ftp, Email = StatusLamp::Mail, Upload = StatusLamp::WeatherNet };

// The main window's timers the jobs stop and start.
enum class JobTimer { TimComFail, TimerFTP, timWU, TimUI, TimAlarm };

struct Balloon {
    QString title;
    QString text;
    QString icon;  // "i", "x" or "!"
    Anchor anchor = Anchor::TxtWindChill;
    int closeAfterMs = 5000;
};

class NetDesk {
public:
    virtual ~NetDesk() = default;
    // Appends one program-log line: the reading's time stamp, then message
    // (which begins with a blank).
    virtual void log(const QString& message) = 0;
    // Shows a balloon notice (4680 x 1620 twips, "MS Sans Serif", no close
    // box) under its anchor, then gives the main window the focus.
    virtual void balloon(const Balloon& b) = 0;
    // The status-message window OstrelDisplay.
    virtual QString statusText() const = 0;
    virtual bool statusVisible() const = 0;
    // Sets the label, shows the window without blocking and starts TimDisplay.
    virtual void showStatus(const QString& text) = 0;
    // Runs then() once the window is not on show: at once, or from its close
    // (whenStatusHidden, core/StatusMessage.h); nothing waits meanwhile.
    virtual void afterStatusClosed(std::function<void()> then) { then(); }
    // Lit while a job runs.
    virtual void setLamp(Lamp lamp, bool running) = 0;
    virtual void stopTimer(JobTimer t) = 0;
    virtual void startTimer(JobTimer t) = 0;
    // A job's failure (job: one of core's job names; message as for log)
    // stands on the main window until the job next succeeds.
    virtual void failed(const char* job, const QString& message) = 0;
    virtual void succeeded(const char* job) = 0;
};

}  // namespace netservices
