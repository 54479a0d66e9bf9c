#pragma once
// The boxes of today's and yesterday's extremes as sets (the boxes of the
// main window and of the additional-data window) from a record in station
// units and the user's units; their texts are the formatting module's
// (fmt::extreme).
#include "core/Units.h"
#include "records/ChangeoverTrigger.h"
#include "records/DayState.h"

namespace records {

// ShowYesterday: the ended day's record, "- No Valid Data -" for a value at
// its start value (and a heat index that is not a number).
DayBoxes ShowYesterday(const ExtremesRecord& e, const UnitState& u);
// No valid yesterday file: "- No Data Available -", and " -- " for the rain.
DayBoxes noYesterdayBoxes();

// Today's boxes from a today file just loaded (no start-value test, except
// the heat index).
DayBoxes todayBoxes(const ExtremesRecord& e, const UnitState& u);
// Today cleared (after a changeover, or with no valid today file): empty
// boxes, the heat index "- No Valid Data -".
DayBoxes clearedTodayBoxes();
// Today's boxes from the day the program holds (after a change of units):
// as from a today file, except that a value still at its start value
// leaves its box as the cleared display has it.
DayBoxes heldTodayBoxes(const ExtremesRecord& e, const UnitState& u);

// The large-text window's rain item, e.g. "Rainfall Since 9.00am  3.25 mm".
RainSinceItem rainSinceItem(double raintoday, ChangeoverTime mode, const UnitState& u);

}  // namespace records
