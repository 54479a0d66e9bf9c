#pragma once
// The LAN work of the station link on every record and block: the relay of a
// station PC's records to its clients, and the watchdog that keeps the
// synchronisation socket listening. (The sockets' set-up at every
// configuration load is lan/NetSocketSetup.h.)
#include <QByteArray>

struct ListeningWatchdogContext;
struct RecordRelayContext;

// On a broadcasting station PC: sends one record as a datagram from local
// port 60137 to port 60135 of every listed peer, in list order; a peer that
// fails gets a "Network Error" notice and the others are still served.
void relayRecord(RecordRelayContext& p, const QByteArray& record);

// On a broadcasting station PC the synchronisation socket must listen: after
// 13 blocks in a row without listening (a held client connection counts) the
// server listens again. Run on every block.
void listeningSocketWatchdog(ListeningWatchdogContext& p);
