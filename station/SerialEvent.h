#pragma once
#include "core/Controls.h"

struct StationContext;
struct StationDisplaySink;

// The serial port's event: frames the station's bytes into a 27-byte wind
// record or a 141-byte block, hands it to its decoder, then to the consumers
// of decoded records (StationHooks::afterRecord: the LAN relay), drops
// whatever else was buffered and shows the outcome on the status label and
// the data lamp. Error events of the port show their message on the status
// label.
void MSComm1_OnComm(StationContext& station);

// Resets the status label and the data lamp 1.5 s after a record.
void Timer2_Timer(StationDisplaySink& p);

// The status label and the data lamp once a record has arrived (a serial read
// or a LAN datagram): "Program Starting" in light red until the graph data is
// loaded, then "Current Conditions" in green; the lamp red. The caller starts
// Timer2, which puts them back.
void showDataArrival(Label& Label2, Picture& dataLamp, bool graphsLoaded);
