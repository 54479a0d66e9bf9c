#pragma once
// What the watchdog that keeps the synchronisation socket listening works on:
// the broadcast switch, the socket, its server and the count of blocks
// without listening. app/ builds one.
#include "core/Settings.h"
#include "lan/LanSyncState.h"
#include "platform/Winsock.h"

namespace lan {
class SyncServer;
}

struct ListeningWatchdogContext {
    const CommsSettings& comms;  // bcastnet
    LanSyncState& lan;           // chkssock: blocks in a row without listening
    platform::Winsock& syncsock;
    lan::SyncServer& server;
};
