#pragma once
#include "station/StationDisplay.h"

#include <optional>

struct StationContext;
struct StationDisplaySink;

// The serial port's event: adds the bytes that came to the link's framing
// (station/RecordFramer.h), and hands on each 27-byte wind record or
// 141-byte block as soon as it is whole: to its decoder, then to the
// consumers of decoded records (StationHooks::afterRecord: the LAN relay),
// showing the outcome on the status label and the data lamp. It never waits
// for bytes; what comes while a record is processed is handed on after it.
// Error events of the port show their fault on the status label and drop
// the bytes waiting.
void MSComm1_OnComm(StationContext& station);

// The port's line has paused (station/RecordFramer.h): bytes that made no
// whole record by then are one read when there are 27 or 141 of them,
// otherwise dropped, unless a record may go on after the pause. Those wait
// for their rest until the line has stayed silent RecordPauseMs more (a
// timer on the program's clock), which ends them.
void MSComm1_Quiet(StationContext& station);

// Resets the status label and the data lamp 1.5 s after a record.
void Timer2_Timer(StationDisplaySink& p);

// The status and the data lamp once a record has arrived (a serial read or a
// LAN datagram): the program still starting until the graph data is loaded,
// then the readings; the lamp lit. The caller starts Timer2, which puts them
// back.
void showDataArrival(MainWindowLive& live, bool graphsLoaded);

// The fault a port's event (CommEvent) shows on the status label; none for
// the events that show nothing.
std::optional<LinkStatus> portEventFault(int event);
