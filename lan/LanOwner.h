#pragma once
// LAN data sharing's owner: the synchronisation's state and its progress log.
#include "lan/LanEndpoints.h"
#include "lan/LanSyncState.h"
#include "lan/LiveIntake.h"
#include "lan/SyncChannel.h"
#include "lan/SyncClient.h"
#include "lan/SyncProgress.h"
#include "platform/Winsock.h"

#include <memory>

struct LanOwner {
    LanSyncState sync;
    lan::SyncProgress syncProgress;  // SyncProgressWindow's log

    // The LAN's sockets: the live data's datagrams and the synchronisation.
    platform::Winsock DATAsock, syncsock;
    // syncsock as the synchronisation uses it: the station PC's server, or
    // for the time of its exchange a client's synchronisation.
    lan::WinsockChannel syncChannel{syncsock, lan::localAddress()};
    std::unique_ptr<lan::LiveIntake> lanIntake;  // DATAsock's datagram event on a LAN client
    // A client's synchronisation, from its first datagram on (once a run).
    std::unique_ptr<lan::ClientSync> clientSync;
};
