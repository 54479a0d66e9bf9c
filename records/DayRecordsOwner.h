#pragma once
// The day records' owner: today's extremes, the sun times and their texts,
// the sun calculator, the rain accounts and captions, the changeover latch,
// the almanac, the data log, the last monthly summary, and the calls the
// records make into the subsystems above them.
#include "records/Almanac.h"
#include "records/ChangeoverTrigger.h"
#include "records/DataLog.h"
#include "records/DayRecordsContext.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "records/SummaryState.h"
#include "records/SunTexts.h"
#include "records/Sunrise.h"

struct DayRecordsOwner {
    DayExtremes ext;
    SunTimes sun;
    SunDisplay sunDisplay;  // the additional window's sun rows
    clsSunrise SunCalc;     // the one sun calculator of the run
    RainAccounting rain;
    RainCaptions rainCaptions;
    records::ChangeoverLatch changeoverLatch;
    records::AlmanacState almanac;
    records::DataLogState dataLog;
    summary::MonthlySummary monthlySummary;  // the last summary's results, kept for the next
    DayRecordsHooks hooks;                   // filled by app/
};
