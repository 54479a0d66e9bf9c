#pragma once
// The day records' owner: today's extremes and their save flag, the sun
// times and their texts, the sun calculator, the rain accounts and captions,
// the changeover latch and job state, the almanac, the data log, the last monthly summary,
// and the calls the records make into the subsystems above them.
#include "platform/Timer.h"
#include "records/Almanac.h"
#include "records/ChangeoverJob.h"
#include "records/ChangeoverTrigger.h"
#include "records/DataLog.h"
#include "records/DayRecordsContext.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "records/SummaryState.h"
#include "records/SunTexts.h"
#include "records/Sunrise.h"
#include "records/TodayFile.h"

struct DayRecordsOwner {
    DayExtremes ext;
    SunTimes sun;
    SunDisplay sunDisplay;  // the additional window's sun rows
    AdditionalTexts additional;  // the additional window's start and rain statistics
    clsSunrise SunCalc;     // the one sun calculator of the run
    RainAccounting rain;
    RainCaptions rainCaptions;
    records::ChangeoverLatch changeoverLatch;
    ChangeoverJobState changeover;  // the mail the changeover owes
    records::AlmanacState almanac;
    records::DataLogState dataLog;
    summary::MonthlySummary monthlySummary;  // the last summary's results, kept for the next
    DayRecordsHooks hooks;                   // filled by app/
    platform::Timer TimLog;                  // the data log's minute
};
