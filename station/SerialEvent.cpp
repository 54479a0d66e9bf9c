#include "station/SerialEvent.h"

#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Services.h"
#include "station/Dispatch.h"
#include "station/WireFormat.h"

namespace {

// Everything waiting is thrown away: the port's bytes and those the framing
// holds.
void discardInput(StationLinkControl& p)
{
    p.MSComm1.discard();
    p.link.framer.clear();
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

// True when the event showed a fault on the status line. The bytes around a
// fault of the line are damaged: they go; the framing finds the next record
// in what follows.
bool portError(StationLinkControl& p, StationDisplaySink& show, int event)
{
    const std::optional<LinkStatus> fault = portEventFault(event);
    if (!fault)
        return false;
    discardInput(p);
    show.live.status = *fault;
    // A pass in progress (this event came inside it) ends by itself.
    if (!p.link.framing && !p.link.dworkingb)
        endPass(p);
    return true;
}

// The record's bytes go to the consumers of decoded records (the LAN relay).
void passOn(StationLinkControl& p, const QByteArray& record)
{
    for (const auto& consumer : p.hooks.afterRecord)
        consumer(record);
}

// One read through its decoder and the relay, then shown. False when it was
// refused before its decoding (a wind record before start-up is complete).
bool receivePass(StationContext& station, Routine& r, const QByteArray& record)
{
    StationLinkControl& p = station.control;
    StationLinkState& link = p.link;
    link.dworkingb = true;
    link.RawBlock = record;
    link.buffcounti = int(record.size());
    link.startchars = wire::byteHex(quint8(record[0]));

    if (link.startchars == QLatin1String("CF")) {
        if (!p.run.fullystarted) {
            endPass(p);
            return false;
        }
        r.step([&] { docfgroup(station); });
        r.step([&] { passOn(p, record); });
    } else if (link.startchars == QLatin1String("8F")) {
        r.step([&] { domaingroup(station); });
        link.gotcomms = true;
        r.step([&] { passOn(p, record); });
    }

    endPass(p);
    showReceived(station.sink);
    return true;
}

// Hands on every read the framing has, in turn. Bytes that arrive while a
// read is being processed (an event inside it) join the framing and are
// handed on by the running loop after it. True when a read was shown.
bool receivePasses(StationContext& station)
{
    StationLinkControl& p = station.control;
    StationLinkState& link = p.link;
    if (link.framing)
        return false;
    link.framing = true;
    struct Framing {
        bool& on;
        ~Framing() { on = false; }
    } framing{link.framing};
    bool shown = false;
    while (!p.run.ProgramClosing && !p.run.initflag) {
        const std::optional<QByteArray> read = link.framer.next();
        if (!read)
            break;
        Routine r(p.policy, QStringLiteral(" encountered in OnComm."));
        if (receivePass(station, r, *read)) {
            shown = true;
            p.policy.routineDone();
        }
    }
    return shown;
}

// The guards every event of the port meets first. False when the event ends
// there.
bool eventTaken(StationLinkControl& p)
{
    if (!p.link.SerComReady || p.run.ProgramClosing)
        return false;
    if (p.settings.comms.fromnet)
        return false;  // a LAN client takes its data from the network
    if (p.run.initflag) {
        discardInput(p);
        return false;
    }
    return true;
}

// Runs a port event's handling; nothing the station sends reaches the event
// loop as an exception.
template <class F>
void portEvent(StationLinkControl& p, F&& handle)
{
    // Input dropped or ignored, no read complete yet, an event that names no
    // error: the windows stay as they are.
    bool shown = false;
    try {
        if (eventTaken(p))
            shown = handle();
    } catch (const RoutineAborted&) {
        // The program is ending.
        shown = true;
    } catch (...) {
        discardInput(p);
        p.link.dworkingb = false;
        shown = true;
    }
    if (!shown)
        platform::nothingShownChanged();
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
    portEvent(p, [&] {
        // Only a record that passes its checksums counts as a sign of life
        // for the watchdog (linkRecordGood), not any byte on the line.
        const int event = p.MSComm1.CommEvent();
        if (event == platform::CommPort::comEvReceive) {
            p.link.framer.append(p.MSComm1.readAll());
            return receivePasses(station);
        }
        Routine r(p.policy, QStringLiteral(" encountered in OnComm."));
        bool shown = false;
        r.step([&] { shown = portError(p, station.sink, event); });
        p.policy.routineDone();
        return shown;
    });
}

void MSComm1_Quiet(StationContext& station)
{
    StationLinkControl& p = station.control;
    portEvent(p, [&] {
        p.link.framer.lineQuiet();
        return receivePasses(station);
    });
    if (p.link.framer.waiting() == 0)
        return;
    // Bytes wait for the rest of a record: the line's end comes once it
    // stays silent RecordPauseMs more, unless bytes come first.
    const quint64 received = p.link.framer.received();
    platform::clock().after(RecordFramer::RecordPauseMs, &p.MSComm1, [&station, received] {
        StationLinkControl& c = station.control;
        if (c.link.framer.received() != received)
            return;
        portEvent(c, [&] {
            c.link.framer.lineSilent();
            return receivePasses(station);
        });
    });
}
