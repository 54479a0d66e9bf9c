#pragma once
// What LAN data sharing works on: its synchronisation state, the data and
// synchronisation sockets, the station link's local address, and the
// settings, flags, windows and timer it uses. app/ builds one and hands it
// to every LAN routine.
#include "core/ErrorPolicy.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "lan/LanSyncState.h"
#include "platform/Timer.h"
#include "platform/Winsock.h"
#include "platform/WindowSystem.h"
#include "station/StationState.h"

struct LanContext {
    const ProgramSettings& settings;
    RunState& run;
    WindowSystem& windows;
    ErrorPolicyHost& policy;  // its Exit command ends the program after a fatal socket error
    LanSyncState& lan;
    const StationLinkState& link;  // LocalIP
    platform::Winsock& DATAsock;
    platform::Winsock& syncsock;
    platform::Timer& Timer2;  // the status label's reset after a data arrival
};
