/*
 * Implements NetDesk over the program's windows, status window, lamp array and timers. Each call
 * is handed to the core routine that does the work.
 */
#include "netservices/ProgramDesk.h"

#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/EventPump.h"
#include "core/StatusMessage.h"

namespace netservices {

void ProgramDesk::log(const QString& message)
{
    // A log that cannot be written loses the line, never the job.
    appendProgramLog(clock_.dtvar, message);
}

void ProgramDesk::balloon(const Balloon& b)
{
    // raiseNotice takes the anchor as the name of the value box.
    const QString anchor = b.anchor == Anchor::TxtHeatInd ? QStringLiteral("TxtHeatInd") : QStringLiteral("TxtWindChill");
    raiseNotice(windows_, anchor, b.title, b.text, b.icon, b.closeAfterMs);
}

QString ProgramDesk::statusText() const
{
    return status_.model.Label1;
}

bool ProgramDesk::statusVisible() const
{
    return windows_.isVisible(Form::OstrelDisplay);
}

void ProgramDesk::showStatus(const QString& text)
{
    showStatusMessage(status_, text);
}

void ProgramDesk::afterStatusClosed(std::function<void()> then)
{
    whenStatusHidden(windows_, std::move(then));
}

void ProgramDesk::setLamp(Lamp lamp, bool running)
{
    // Lamp's values equal the StatusLamp values, so the enum casts straight to the lamp index.
    live_.lampLit[int(lamp)] = running;
    // The windows show it now, not with the next event: a send may wait
    // seconds for its server.
    platform::afterEvent();
}

platform::Timer& ProgramDesk::timer(JobTimer t)
{
    switch (t) {
    case JobTimer::TimComFail: return timers_.TimComFail;
    case JobTimer::TimerFTP: return timers_.TimerFTP;
    case JobTimer::timWU: return timers_.timWU;
    case JobTimer::TimUI: return timers_.TimUI;
    case JobTimer::TimAlarm: return timers_.TimAlarm;
    }
    // Reached only for a value outside JobTimer. It falls back to TimComFail.
    return timers_.TimComFail;
}

void ProgramDesk::stopTimer(JobTimer t)
{
    timer(t).stop();
}

void ProgramDesk::startTimer(JobTimer t)
{
    timer(t).start();
}

void ProgramDesk::failed(const char* job, const QString& message)
{
    // The failure is stamped with the reading's time, as log lines are.
    standJobFailure(windows_, job, clock_.dtvar, message);
}

void ProgramDesk::succeeded(const char* job)
{
    clearJobFailure(windows_, job);
}

}  // namespace netservices
