#pragma once
// The data half of the start-of-day load (ResYesterday): both day files read
// with their age rules, the yesterday and today boxes, and the catch-up of a
// changeover missed while the program was not running (also of a day the
// today file held when the program stopped more than a day ago). The
// caller applies the result to the record and the windows, then runs the
// changeover when catchUp.run holds, and loads the graph data.
#include "core/Units.h"
#include "records/ChangeoverTrigger.h"
#include "records/DayFiles.h"
#include "records/ExtremeTexts.h"
#include "records/FileWork.h"

#include <optional>

namespace records {

struct StartOfDayLoad {
    YesterdayLoad yesterday;
    DayBoxes yesterdayBoxes;        // the yesterday boxes
    bool YFileOK = false;           // a valid yesterday file: rainatchange = yesterday.record.rainatchange
    bool clearLogdate = false;      // a stale yesterday file clears the reading's day (StationClock::logdateCleared)

    TodayLoad today;
    // today.record replaces the day's extremes, DaySinceRain, LastRain (a
    // valid file, or a day held over a stop of more than a day that the
    // catch-up closes)
    bool todayValid = false;
    DayBoxes todayBoxes;            // today's boxes
    QString txtDSR, txtAmtLastRain; // the additional window's rain boxes
    std::optional<RainSinceItem> rainSince;  // the large-text window's rain item (none: left as it is)

    StartupCatchUp catchUp;         // run DoChangeover with today.record as the ended day
};

// The day the running program holds, for the load after a change of units.
// Today's boxes are rewritten from it in the new units when no valid today
// file is read, and always when `preferred`: the today file is only as new
// as the last periodic save, so on a station PC reading it back would undo
// the extremes reached since.
struct HeldDay {
    const ExtremesRecord& ext;
    double DaySinceRain = 0;
    double LastRain = 0;
    bool preferred = false;
};

// Reads both files from the program folder. An invalid file is set aside
// (".bad" copy and a log line) and then counts as missing. The latch learns
// the instant the last changeover closed from the yesterday file's stamp;
// a catch-up marks its instant closed and leaves its almanac date for the
// almanac (corralDate).
// With `held` (a change of units) the held day replaces what the today file
// would give, as HeldDay says; the record is then left as it is.
StartOfDayLoad loadStartOfDay(const UnitState& units, ChangeoverTime mode, bool unitsChanged,
                              ChangeoverLatch& latch, const FileWork& ctx, const HeldDay* held = nullptr);

}  // namespace records
