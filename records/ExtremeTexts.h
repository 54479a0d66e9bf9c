#pragma once
// The box texts of today's and yesterday's extremes as sets (the boxes of
// the main window and of the additional-data window), from a record in
// station units and the user's units, in the forms of records/DayForms.h.
#include "core/Units.h"
#include "records/ChangeoverTrigger.h"
#include "records/DayState.h"

#include <QString>

namespace records {

// Yesterday's boxes: Form1's TxtY* and TxtRainYest, OstrelAdditional's Text7..Text12.
struct YesterdayTexts {
    QString TxtYTempMax, TxtYTempMin, TxtYHumMax, TxtYHumMin, TxtYRainMax, TxtYBarMax, TxtYBarMin,
        TxtYGustMax, TxtRainYest;
    QString Text7, Text8, Text9, Text10, Text11, Text12;
};

// ShowYesterday: the ended day's record, "- No Valid Data -" for a value at
// its start value (and a heat index that is not a number).
YesterdayTexts ShowYesterday(const ExtremesRecord& e, const UnitState& u);
// No valid yesterday file: "- No Data Available -", and " -- " for the rain.
YesterdayTexts noYesterdayTexts();

// Today's boxes: Form1's TxtTempMax..TxtRainToday, OstrelAdditional's Text1..Text6.
struct TodayTexts {
    QString TxtTempMax, TxtTempMin, TxtHumMax, TxtHumMin, TxtRainMax, TxtBarMax, TxtBarMin,
        TxtGustMax, TxtRainToday;
    QString Text1, Text2, Text3, Text4, Text5, Text6;
    TodayBoxNumbers numbers;  // the number each box shows (the rain-today box aside)
};

// Today's boxes from a today file just loaded (no start-value test, except
// the heat index).
TodayTexts todayTexts(const ExtremesRecord& e, const UnitState& u);
// Today cleared (after a changeover, or with no valid today file): empty
// boxes, the heat index "- No Valid Data -".
TodayTexts clearedTodayTexts();
// Today's boxes from the day the program holds (after a change of units):
// as from a today file, except that a value still at its start value
// leaves its box as the cleared display has it.
TodayTexts heldTodayTexts(const ExtremesRecord& e, const UnitState& u);

// The large-text window's rain item, e.g. "Rainfall Since 9.00am  3.25 mm".
QString rainSinceText(double raintoday, ChangeoverTime mode, const UnitState& u);

}  // namespace records
