#pragma once
#include <QByteArray>

class Program;

// The serial port's event: frames the station's bytes into a 27-byte wind
// record or a 141-byte block, hands it to its decoder, relays it to the LAN
// peers when the program broadcasts, drops whatever else was buffered and
// shows the outcome on the status label and the data lamp. Error events of
// the port show their message on the status label.
void MSComm1_OnComm(Program& p);

// Resets the status label and the data lamp 1.5 s after a record.
void Timer2_Timer(Program& p);

// Sends one record as a datagram from local port 60137 to port 60135 of
// every listed peer, in list order; a peer that fails gets a "Network Error"
// notice and the others are still served.
void relayRecord(Program& p, const QByteArray& record);
