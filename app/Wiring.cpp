/*
 * Connects each timer's tick and the serial port's OnComm, quiet and lost signals to the handler
 * of the program part it serves. Every connection passes &p as context, so Qt removes it when the
 * Program is destroyed. Each lambda holds p by reference.
 */
#include "app/Wiring.h"

#include "app/Program.h"
#include "graphs/GraphWatchdog.h"
#include "graphs/Graphs.h"
#include "publish/FtpUpload.h"
#include "publish/PublishJobs.h"
#include "records/DataLog.h"
#include "records/DataLogTimer.h"
#include "setup/AlarmDisplay.h"
#include "station/LinkWatchdog.h"
#include "station/PortRetry.h"
#include "station/SerialEvent.h"
#include "ui/CyclicLine.h"

void connectHandlers(Program& p)
{
    QObject::connect(&p.dayRecords.TimLog, &platform::Timer::tick, &p, [&p] { TimLog_Timer(p.records); });
    QObject::connect(&p.graphing.GrFailTimer, &platform::Timer::tick, &p, [&p] { GrFailTimer_Timer(p.graphs); });
    QObject::connect(&p.stationLink.TimComFail, &platform::Timer::tick, &p, [&p] { TimComFail_Timer(p.station); });
    QObject::connect(&p.TimDisplay, &platform::Timer::tick, &p, [&p] { TimDisplay_Timer(p.statusMessage); });
    QObject::connect(&p.stationLink.TimAlarm, &platform::Timer::tick, &p, [&p] { TimAlarm_Timer(p.setup); });
    // MSComm1 is held by pointer, so the port object must exist before these three connections are
    // made.
    QObject::connect(p.stationLink.MSComm1.get(), &platform::CommPort::OnComm, &p, [&p] { MSComm1_OnComm(p.station); });
    QObject::connect(p.stationLink.MSComm1.get(), &platform::CommPort::quiet, &p, [&p] { MSComm1_Quiet(p.station); });
    QObject::connect(p.stationLink.MSComm1.get(), &platform::CommPort::lost, &p, [&p] {
        // A PortRetryContext is built anew on each signal from the current run flags and comm
        // settings, so a settings change is seen at the next loss or retry.
        PortRetryContext c = p.stationLink.portRetry(p.run, p.settings.comms);
        serialPortLost(c);
    });
    QObject::connect(&p.stationLink.PortRetry, &platform::Timer::tick, &p, [&p] {
        PortRetryContext c = p.stationLink.portRetry(p.run, p.settings.comms);
        PortRetry_Timer(c);
    });
    QObject::connect(&p.stationLink.Timer2, &platform::Timer::tick, &p, [&p] { Timer2_Timer(p.station.sink); });
    QObject::connect(&p.publishing.TimerFTP, &platform::Timer::tick, &p, [&p] { TimerFTP_Timer(p.publish); });
    QObject::connect(&p.publishing.TimUI, &platform::Timer::tick, &p, [&p] { TimUI_Timer(p.publish); });
    // BIGTimer1's interval is set here to 5000 ms, so its handler runs on p.ui.marquee every 5 s
    // while the timer runs.
    p.desktop.BIGTimer1.setInterval(5000);
    QObject::connect(&p.desktop.BIGTimer1, &platform::Timer::tick, &p, [&p] { OstrelBIG_Timer1_Timer(p.ui.marquee); });
}
