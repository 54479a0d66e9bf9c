/*
 * Runs the serial watchdog's tick: each tick either sets the ccheckflagb mark or, when it is still
 * set or no block has come since the port opened, raises the comms-error notice. A record that
 * passes its checksums clears the mark through linkRecordGood, so the link stays quiet only while
 * a good record arrives between every two ticks.
 */
#include "station/LinkWatchdog.h"

#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "core/ProgramLog.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "core/WindowActions.h"
#include "platform/EventPump.h"

void linkRecordGood(StationLinkControl& p)
{
    p.link.ccheckflagb = false;
}

void TimComFail_Timer(StationContext& station)
{
    StationLinkControl& p = station.control;
    if (p.run.ProgramClosing)
        return;
    if (p.settings.comms.fromnet) {
        p.TimComFail.stop();
        return;
    }
    if (p.jobs.anyRuns())
        return platform::nothingShownChanged();
    bool notice = false;
    runRoutine(p.policy, QStringLiteral(" encountered in TimComFail."), [&](Routine& r) {
        r.step([&] {
            // For example, a tick sets the mark, and no good record comes before the next tick,
            // which finds it set and raises the notice; the mark stays set, so every later tick
            // does too.
            notice = !p.link.Rflagb || p.link.ccheckflagb;
            if (notice)
                ComFailNotice(station.sink.windows, station.decoding.clock);
            else
                p.link.ccheckflagb = true;  // a good record clears it before the next tick
        });
        r.complete();
    });
    if (!notice)
        platform::nothingShownChanged();  // the link is alive: only the mark is set
}

void ComFailNotice(WindowSystem& windows, const StationClock& clock)
{
    // A failure of the notice or the log ends the notice quietly.
    try {
        platform::sound().beep();
        raiseNotice(windows, QStringLiteral("TxtWindChill"), QStringLiteral("Comms Error"),
                    QStringLiteral("No data is being received from the weather station\r\n"
                                   "or the data being received is faulty."),
                    QStringLiteral("!"), 10000);
        appendProgramLog(clock.dtvar, QStringLiteral(" Communications error - no data being received"));
    } catch (...) {
    }
}
