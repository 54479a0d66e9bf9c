#pragma once
#include "core/LanPorts.h"

#include <QByteArray>

struct LanContext;

// Sets up the live-data socket (and, on a broadcasting station PC, the
// listening synchronisation socket). An address-family error ends the
// program through its Exit command. (lan/NetSocketSetup.h holds the LAN
// Part's own set-up, not yet wired in; this one stays until it is.)
void InitNetSockets(LanContext& p);

// On a broadcasting station PC: sends one decoded record as a datagram from
// local port 60137 to port 60135 of every listed peer, in list order; a peer
// that fails gets a "Network Error" notice and the others are still served.
void relayRecord(LanContext& p, const QByteArray& record);

// On a broadcasting station PC the synchronisation socket must listen: after
// 13 blocks in a row without listening (a held client connection counts) it
// is closed and listens again. Run on every block.
void listeningSocketWatchdog(LanContext& p);
