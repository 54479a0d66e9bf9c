#pragma once
// What the windows show of the readings, and who tells them that it changed:
// the current conditions and their highlighting, the station's clock, the
// rain of the last hour, the main window's caption, gauge and battery flag,
// the day's records, the sun items, the month names of the console's records.
#include "core/MainFields.h"
#include "records/DayState.h"
#include "records/SunTexts.h"
#include "station/ReadingEvents.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"
#include "station/Uptime.h"

struct ShownReadings {
    const CurrentConditions& cc;
    const StationClock& clock;
    const RainLastHourRing& rainRing;
    const MainWindowLive& live;
    const DayExtremes& ext;  // the day's records and the large-text window's rain item
    const SunDisplay& sun;   // the large-text window's sun items
    const MainFields& fields;
    const Uptime& uptime;
    ReadingEvents& events;
};
