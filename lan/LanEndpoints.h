#pragma once
// The LAN sockets' ports as the LAN routines take them (tests put other ports
// in), and the local address every LAN socket binds to.
#include "core/LanPorts.h"

namespace lan {

struct Ports {
    int sync = lanports::Sync;              // TCP: the station PC's synchronisation listener
    int clientData = lanports::ClientData;  // UDP: every PC receives relayed data here
    int relayFrom = lanports::RelayFrom;    // UDP: the station PC relays from here
};

using lanports::localAddress;
using lanports::sameAddress;

}  // namespace lan
