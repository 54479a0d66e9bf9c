#pragma once
// LAN data sharing's owner: the synchronisation's state and its progress log.
#include "lan/LanSyncState.h"
#include "lan/SyncProgress.h"

struct LanOwner {
    LanSyncState sync;
    lan::SyncProgress syncProgress;  // SyncProgressWindow's log
};
