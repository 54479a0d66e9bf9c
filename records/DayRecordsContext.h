#pragma once
// What the day records work on: their own state (extremes, sun times, rain
// accounts, rain captions, data log), the station link's readings and checks
// they build on, the change flags and dialog locks of the settings dialogs,
// and the calls they make into the subsystems above them (DayRecordsHooks).
// app/ builds one and hands it to every day-records routine.
#include "core/SetupFlags.h"
#include "records/DataLog.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "station/StationContext.h"

#include <functional>

// The day records' calls into the subsystems above them; app/ fills them.
struct DayRecordsHooks {
    std::function<void()> loadgrafdata;  // the graph store, at the first pass
    std::function<void()> updategraphs;  // the minute's graph point
    std::function<void()> wunderground;  // the weather-network cycle a changeover deferred (revisitwu)
};

struct DayRecordsContext {
    StationContext& station;  // the readings, sensor checks and rain ring
    const ProgramSettings& settings;
    RunState& run;
    ActivityFlags& busy;
    DayExtremes& ext;
    SunTimes& sun;
    RainAccounting& rain;
    RainCaptions& rainCaptions;
    records::DataLogState& dataLog;
    UnitsChangeFlags& unitsChange;
    SettingsDialogLocks& dialogLocks;
    bool& grafsjustloaded;  // the graphs have just loaded their store (no minute point)
    DayRecordsHooks& hooks;
};
