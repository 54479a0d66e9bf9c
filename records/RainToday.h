#pragma once
// Rain since the changeover from the station's ever-growing rain counter,
// and the rain alarm.
#include "station/AlarmSettings.h"
#include "core/Units.h"
#include "records/DayState.h"
#include "station/StationState.h"

#include <functional>

struct RainTodayContext {
    DayExtremes& ext;  // raintoday, its box, rainTodayTaken, rainSince, firstrun, YFileOK
    RainAccounting& rain;
    const double& rainTotalMM;  // the station's counter (StationReading)
    const UnitState& units;
    const AlarmSettings& alarms;
    bool optonehour;  // the 9.00 am changeover runs at 10.00 am
    // Whether the yesterday file exists; asked on the first pass only.
    std::function<bool()> yesterdayFileExists;
    // Raises the alarm with the clause, colouring the box: the station's
    // alarm mechanism (window restored, sound, condition, reason, colour,
    // display timer), which every alarm of the program goes through.
    std::function<void(const QString& clause, AlarmMark& box)> RaiseAlarm;
};

// The changeover as the rain texts name it: " midnight ", " 10.00am " or " 9.00am ".
QString rainModeText(const UnitState& u, bool optonehour);

// The rain alarm's clause in an alarm reason; it stands once in a reason.
QString rainAlarmClause(const QString& modeText);

// Rain today: re-bases the reference on the first pass and when the counter
// falls below it, shows it (its box, the pages and files, the large-text
// window's item) and raises the alarm while the rain is above the threshold.
void UpdateRainToday(RainTodayContext& c);
