#pragma once
// LAN data sharing in the running program: the synchronisation server's
// context, the client's datagram event with its synchronisation (which
// applies the configuration again), and the progress window. The sockets'
// set-up that the configuration load runs is app/NetSockets.h.
#include "lan/SyncConfigFile.h"
#include "lan/SyncServer.h"

class Program;

// The station PC's server as the program runs it (built once, over syncsock).
lan::SyncServerContext lanServerContext(Program& p);

// A client takes over the station PC's checked configuration: the [Main]
// keys and fields, the Units dialog's options through its own handlers, and
// the choices that stay the station PC's locked.
void applyServerConfiguration(Program& p, const lan::SyncConfigValues& v);

// Connects DATAsock's datagram event to the client's intake and frmSync to
// its progress log. Run once, from the constructor.
void wireLan(Program& p);
