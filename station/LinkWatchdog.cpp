#include "station/LinkWatchdog.h"

#include "core/ErrorPolicy.h"
#include "app/Program.h"
#include "core/ProgramLog.h"
#include "platform/Services.h"
#include "platform/Sound.h"
#include "ui/Notices.h"

void linkRecordGood(Program& p)
{
    p.run.ccheckflagb = false;
}

void TimComFail_Timer(Program& p)
{
    if (p.run.ProgramClosing)
        return;
    if (p.settings.comms.fromnet) {
        p.TimComFail.stop();
        return;
    }
    const ActivityFlags& b = p.busy;
    if (b.changebusy || b.uloadftpbusy || b.emailbusy || b.wubusy)
        return;
    runRoutine(p.policy(), QStringLiteral(" encountered in TimComFail."), [&](Routine& r) {
        r.step([&] {
            if (!p.run.Rflagb || p.run.ccheckflagb)
                ComFailNotice(p);
            else
                p.run.ccheckflagb = true;  // a good record clears it before the next tick
        });
        r.complete();
    });
}

void ComFailNotice(Program& p)
{
    // A failure of the notice or the log ends the notice quietly.
    try {
        platform::sound().beep();
        raiseNotice(p, QStringLiteral("TxtWindChill"), QStringLiteral("Comms Error"),
                    QStringLiteral("No data is being received from the weather station\r\n"
                                   "or the data being received is faulty."),
                    QStringLiteral("!"), 10000);
        appendProgramLog(p, QStringLiteral(" Communications error - no data being received"));
    } catch (...) {
    }
}
