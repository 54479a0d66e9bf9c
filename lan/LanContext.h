#pragma once
// What the LAN routines of every block work on: the relay's settings, socket
// and local address, the synchronisation state and its server (the listening
// watchdog), and the windows and timer of the relay's error notice. app/
// builds one and hands it to them.
#include "core/Settings.h"
#include "lan/LanSyncState.h"
#include "platform/Timer.h"
#include "platform/Winsock.h"
#include "platform/WindowSystem.h"
#include "station/StationState.h"

namespace lan {
class SyncServer;
}

struct LanContext {
    const ProgramSettings& settings;
    WindowSystem& windows;
    LanSyncState& lan;
    const StationLinkState& link;  // LocalIP: the relay's local address
    platform::Winsock& DATAsock;
    platform::Winsock& syncsock;
    lan::SyncServer& server;
    platform::Timer& Timer2;  // the status label's reset after a data arrival
};
