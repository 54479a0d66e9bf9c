#include "station/SerialEvent.h"

#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "core/UtilityModules.h"
#include "platform/EventPump.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

namespace {

// Each wait for the rest of a record ends after this long (a block takes
// about 150 ms at 9600 baud).
constexpr int RecordWaitMs = 2000;
// A read counts as a record of 27 or 141 bytes when no further byte follows
// within this time.
constexpr int SettleMs = 30;

void discardInput(StationLinkControl& p)
{
    p.MSComm1.discard();
}

void endPass(StationLinkControl& p)
{
    p.link.RawBlock.clear();
    p.link.startchars.clear();
    p.link.dworkingb = false;
}

void showReceived(StationDisplaySink& p)
{
    showDataArrival(p.live, p.havegrafdata);
    p.Timer2.start();
}

// True when the event showed a fault on the status line.
bool portError(StationLinkControl& p, StationDisplaySink& show, int event)
{
    const std::optional<LinkStatus> fault = portEventFault(event);
    if (!fault)
        return false;
    // A pass in progress (this event came during one of its waits) ends by
    // itself; the error must not let a second pass start inside it.
    const bool passRunning = p.link.dworkingb;
    discardInput(p);
    show.live.status = *fault;
    OstrelMisc::Pause(500);
    discardInput(p);
    if (!passRunning)
        endPass(p);
    return true;
}

// The record's bytes go to the consumers of decoded records (the LAN relay).
void passOn(StationLinkControl& p, const QByteArray& record)
{
    for (const auto& consumer : p.hooks.afterRecord)
        consumer(record);
}

// A step of the event under the routine policy: before a retry the input is
// discarded.
template <class F>
void eventStep(StationLinkControl& p, Routine& r, F&& f)
{
    int attempt = 0;
    r.step([&] {
        if (attempt++ > 0)
            discardInput(p);
        f();
    });
}

// One receive pass. False when it ended early (nothing decoded or shown).
bool receivePass(StationContext& station, Routine& r)
{
    StationLinkControl& p = station.control;
    platform::CommPort& port = p.MSComm1;
    StationLinkState& link = p.link;
    if (p.link.dworkingb)
        return false;  // inside a pass that is waiting: its bytes go with it
    p.link.dworkingb = true;

    bool framed = false;
    eventStep(p, r, [&] {
        framed = false;
        if (!port.waitForBuffered(wire::WindRecordLength, RecordWaitMs))
            return;
        link.buffcounti = port.settledCount(wire::WindRecordLength, SettleMs);
        if (link.buffcounti != wire::WindRecordLength) {
            if (!port.waitForBuffered(wire::BlockLength, RecordWaitMs))
                return;
            link.buffcounti = port.settledCount(wire::BlockLength, SettleMs);
            if (link.buffcounti != wire::BlockLength)
                return;
        }
        link.RawBlock = port.readAll();
        framed = link.RawBlock.size() == wire::WindRecordLength || link.RawBlock.size() == wire::BlockLength;
    });
    if (!framed) {
        discardInput(p);
        endPass(p);
        return false;
    }
    // The relay sends this pass's own bytes, whatever a nested pass does.
    const QByteArray record = link.RawBlock;
    link.startchars = wire::byteHex(quint8(record[0]));

    if (link.startchars == QLatin1String("CF")) {
        if (!p.run.fullystarted) {
            discardInput(p);
            endPass(p);
            return false;
        }
        eventStep(p, r, [&] { docfgroup(station); });
        eventStep(p, r, [&] { passOn(p, record); });
    } else if (link.startchars == QLatin1String("8F")) {
        eventStep(p, r, [&] { domaingroup(station); });
        p.link.gotcomms = true;
        eventStep(p, r, [&] { passOn(p, record); });
    }

    discardInput(p);
    endPass(p);
    showReceived(station.sink);
    return true;
}

}  // namespace

std::optional<LinkStatus> portEventFault(int event)
{
    switch (event) {
    case 1: case 3: case 4: case 5: case 6: case 7:
    case 1001: case 1002: case 1003: case 1007: case 1009: case 1010:
        return std::nullopt;
    case 1004: return LinkStatus::FramingFault;
    case 1006: return LinkStatus::OverrunFault;
    case 1008: return LinkStatus::ReceiveOverflow;
    case 1011: return LinkStatus::DcbFault;
    default: return LinkStatus::PortFault;
    }
}

void showDataArrival(MainWindowLive& live, bool graphsLoaded)
{
    live.status = graphsLoaded ? LinkStatus::Readings : LinkStatus::Starting;
    live.lampLit[StatusLamp::StationData] = true;
}

void Timer2_Timer(StationDisplaySink& p)
{
    p.live.status = LinkStatus::Readings;
    p.live.lampLit[StatusLamp::StationData] = false;
    p.Timer2.stop();
}

void MSComm1_OnComm(StationContext& station)
{
    StationLinkControl& p = station.control;
    // Input dropped or ignored, a pass that ended early, an event that names
    // no error: the windows stay as they are.
    bool shown = false;
    try {
        if (!p.link.SerComReady || p.run.ProgramClosing)
            return platform::nothingShownChanged();
        if (p.settings.comms.fromnet)
            return platform::nothingShownChanged();  // a LAN client takes its data from the network
        if (p.run.initflag) {
            discardInput(p);
            return platform::nothingShownChanged();
        }
        if (p.busy.changebusy) {
            discardInput(p);
            p.policy.routineDone();
            return platform::nothingShownChanged();
        }
        // Only a record that passes its checksums counts as a sign of life
        // for the watchdog (linkRecordGood), not any byte on the line.
        const int event = p.MSComm1.CommEvent();

        Routine r(p.policy, QStringLiteral(" encountered in OnComm."));
        if (event == platform::CommPort::comEvReceive) {
            if (!receivePass(station, r))
                return platform::nothingShownChanged();
            shown = true;
        } else {
            eventStep(p, r, [&] { shown = portError(p, station.sink, event); });
        }
        p.policy.routineDone();
    } catch (const RoutineAborted&) {
        // The program is ending.
        shown = true;
    } catch (...) {
        // Nothing the station sends may reach the event loop as an exception.
        p.MSComm1.discard();
        p.link.dworkingb = false;
        shown = true;
    }
    if (!shown)
        platform::nothingShownChanged();
}
