#include "station/StationRig.h"

#include "platform/ProcessControl.h"
#include "platform/Services.h"
#include "station/LinkWatchdog.h"
#include "station/ProcessBlock.h"
#include "station/SerialEvent.h"

StationRig::StationRig(std::unique_ptr<platform::CommPort> port) : stationLink(std::move(port))
{
    policy_.RestoreFromTray = [this] { windows_.restoreFromTray(); };
    // The Exit sequence's last step; the rig has no windows or jobs to close first.
    policy_.ExitCommand = [] { platform::process().endProcess(0); };
    // The link's own handlers, as the program connects them.
    platform::CommPort* MSComm1 = stationLink.MSComm1.get();
    QObject::connect(MSComm1, &platform::CommPort::OnComm, MSComm1, [this] { MSComm1_OnComm(station); });
    QObject::connect(MSComm1, &platform::CommPort::quiet, MSComm1, [this] { MSComm1_Quiet(station); });
    platform::Timer& TimComFail = stationLink.TimComFail;
    QObject::connect(&TimComFail, &platform::Timer::tick, &TimComFail, [this] { TimComFail_Timer(station); });
    platform::Timer& Timer2 = stationLink.Timer2;
    QObject::connect(&Timer2, &platform::Timer::tick, &Timer2, [this] { Timer2_Timer(station.sink); });
    // The link's own steps of the per-block processing, in the program's
    // order; the other subsystems' steps between them are left out.
    StationContext& s = station;
    stationLink.hooks.afterBlock = [&s](const StationReading&) {
        checkStationClock(s.decoding, s.sink);
        markFullStartup(s.control);
        markLinkAlive(s.control);
        restartOutputTimers(s.control, s.sink.windows);
        completeStartup(s.sink, s.control.TimLog);
        afterGraphsShown(s.sink);
        resetSensorDisplay(s.decoding, s.sink);
        endOfBlock(s.control);
        updateUptime(s.decoding, s.sink);
        updateCaption(s.sink, s.decoding.cc);
    };
}
