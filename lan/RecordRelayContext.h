#pragma once
// What the relay of a station PC's records to its clients works on: the
// broadcast switch and peer list, the data socket and the relay's local
// address, and the windows and timer of its error notice. app/ builds one.
#include "core/Settings.h"
#include "platform/Timer.h"
#include "platform/Winsock.h"
#include "platform/WindowSystem.h"
#include "station/StationState.h"

struct RecordRelayContext {
    const CommsSettings& comms;  // bcastnet, iplist
    WindowSystem& windows;
    const StationLinkState& link;  // LocalIP: the relay's local address
    platform::Winsock& DATAsock;
    platform::Timer& Timer2;  // the status label's reset after a data arrival
};
