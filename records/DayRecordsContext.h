#pragma once
// What the day records work on: their own state (extremes, sun times, rain
// accounts, rain captions, the changeover latch, the almanac, the data log),
// the station link's readings and checks they build on, the change flags and
// dialog locks of the settings dialogs, and the calls they make into the
// subsystems above them (DayRecordsHooks). app/ builds one and hands it to
// every day-records routine.
#include "core/JobRules.h"
#include "core/SetupFlags.h"
#include "records/Almanac.h"
#include "records/ChangeoverJob.h"
#include "records/ChangeoverTrigger.h"
#include "records/DataLog.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "records/SunTexts.h"
#include "records/TodayFile.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"

#include <functional>

// The day records' calls into the subsystems above them; app/ fills them.
// An empty hook does nothing.
struct DayRecordsHooks {
    // The graph store from its file, at the end of the start-of-day load.
    std::function<void()> loadgrafdata;
    // The graph store emptied and redrawn after a change of units (the graph
    // reset's steps after its question and file deletion).
    std::function<void()> resetGraphStore;
    // The day processing's last step on every block: listed-time mails, the
    // dialogs' unlock, the minute's graph point and rain of the last hour,
    // the wind history, the rain-since-midnight file.
    std::function<void()> RunScheduledTasks;
    // The changeover mail built from its template.
    std::function<void()> gencomail;
    // The changeover mail built last, asked of the mail job (it waits while
    // an upload runs, core/JobRules.h).
    std::function<void()> uploadmail;
    // The summary page is uploaded again after a changeover.
    std::function<void()> clearSummaryUploaded;
    // The automatic monthly report (the summary of the month so far, or of
    // last month's archive, and its page), after the almanac's step and at
    // the end of the changeover; the Additional Data command and the mails
    // run it too.
    std::function<void()> AutoGenreport;
};

struct DayRecordsContext {
    StationDecoding& station;            // the readings, sensor checks, alarms and rain ring
    StationDisplaySink& stationDisplay;  // the windows, the alarms' display
    const ProgramSettings& settings;
    const RunState& run;
    ChangeoverJobState& changeover;  // the mail the changeover owes
    JobRules& jobs;                  // the re-runs the changeover check runs
    DayExtremes& ext;
    SunTimes& sun;
    SunDisplay& sunDisplay;  // the additional window's sun rows
    AdditionalTexts& additional;  // the additional window's rain statistics
    clsSunrise& SunCalc;     // the one sun calculator of the run
    RainAccounting& rain;
    RainCaptions& rainCaptions;
    records::ChangeoverLatch& latch;
    records::AlmanacState& almanac;
    records::DataLogState& dataLog;
    UnitsChangeFlags& unitsChange;
    SettingsDialogLocks& dialogLocks;
    bool& grafsjustloaded;  // the graphs have just loaded their store (no minute point)
    DayRecordsHooks& hooks;
};
