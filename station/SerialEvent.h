#pragma once
#include "station/StationDisplay.h"

#include <optional>

struct StationContext;
struct StationDisplaySink;

// The serial port's event: frames the station's bytes into a 27-byte wind
// record or a 141-byte block, hands it to its decoder, then to the consumers
// of decoded records (StationHooks::afterRecord: the LAN relay), drops
// whatever else was buffered and shows the outcome on the status label and
// the data lamp. Error events of the port show their fault on the status
// label.
void MSComm1_OnComm(StationContext& station);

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
