#pragma once
// What drives the serial link: the port, the read in progress, the serial
// watchdog, the timers every block restarts, the routine error policy and the
// calls into the subsystems above (StationHooks).
#include "core/ErrorPolicy.h"
#include "core/JobRules.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "station/StationHooks.h"
#include "station/StationState.h"

struct StationLinkControl {
    const ProgramSettings& settings;
    const RunState& run;
    const JobRules& jobs;  // the long jobs above the link, read only
    ErrorPolicyHost& policy;
    platform::CommPort& MSComm1;
    StationLinkState& link;

    platform::Timer& TimComFail;   // the serial watchdog
    platform::Timer& TimLog;       // the data log, started by start-up completion
    platform::Timer& GrFailTimer;  // the graph watchdog, started by every block
    OutputTimers outputTimers;

    StationHooks& hooks;
};
