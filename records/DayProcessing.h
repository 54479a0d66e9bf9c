#pragma once
// The day processing of one station block (extremes): the first pass's load,
// a change of units, the sun times, today's extremes section by section
// behind their sensor gates, rain today and its alarm, the changeover check
// and the tasks bound to the station clock, in this order.
#include "core/ErrorPolicy.h"
#include "records/RainToday.h"
#include "records/SunTexts.h"
#include "records/TodayExtremes.h"

#include <functional>

// Everything one pass reads and writes; the caller builds it per block.
struct DayProcessingContext {
    bool fullystarted;
    ErrorPolicyHost& policy;  // told when the pass completes
    bool& UnitsChanged;  // frmSetupUnits.UnitsChanged: Done was pressed in the Units dialog

    ExtremesContext& extremes;
    RainTodayContext& rain;
    const SunInputs& sunInputs;
    clsSunrise& SunCalc;
    SunTimes& sun;
    SunDisplay& sunDisplay;

    // The start-of-day load (day files, a missed changeover, the graph data).
    std::function<void()> ResYesterday;
    // The changeover check; it may set ext.coMailSent.
    std::function<void()> MailChangeover;
    // Listed-time mails, the dialogs' unlock, the minute's graph point and
    // rain of the last hour, the wind history, the rain-since-midnight file.
    std::function<void()> RunScheduledTasks;
    // Runs one step; the shared error policy puts its wait-and-retry here.
    // Empty: the step runs as it is.
    std::function<void(const std::function<void()>&)> step;
};

void extremes(DayProcessingContext& c);
