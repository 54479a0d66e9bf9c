#pragma once
struct StationContext;

// The serial port's event: frames the station's bytes into a 27-byte wind
// record or a 141-byte block, hands it to its decoder, then to the consumers
// of decoded records (StationHooks::afterRecord: the LAN relay), drops
// whatever else was buffered and shows the outcome on the status label and
// the data lamp. Error events of the port show their message on the status
// label.
void MSComm1_OnComm(StationContext& p);

// Resets the status label and the data lamp 1.5 s after a record.
void Timer2_Timer(StationContext& p);
