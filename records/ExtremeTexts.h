#pragma once
// The display texts of today's and yesterday's extremes (the boxes of the
// main window and of the additional-data window), from a record in station
// units and the user's units.
#include "core/Units.h"
#include "records/ChangeoverTrigger.h"
#include "records/DayFiles.h"

#include <QString>

namespace records {

// The six forms of an extreme's box text.
QString temperatureForm(double celsius, const QString& time, const UnitState& u);  // "+23.4 °C at 14:35"
QString humidityForm(double value, const QString& time);                            // "85 % at 06:10"
QString rainRateForm(double mmPerHour, const QString& time, const UnitState& u);    // "2.4 mm/hour at 15:20", " nil"
QString pressureForm(double hPa, const QString& time, const UnitState& u);          // "998.2 hPa at 09:10"
QString gustForm(double ms, const QString& direction, const QString& time, const UnitState& u);  // "Calm" below 0.2
QString rainTotalForm(double mm, const UnitState& u);                               // "3.25 mm"

inline const QString NoValidData = QStringLiteral("- No Valid Data -");
inline const QString NoDataAvailable = QStringLiteral("- No Data Available -");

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
};

// Today's boxes from a today file just loaded (no start-value test, except
// the heat index).
TodayTexts todayTexts(const ExtremesRecord& e, const UnitState& u);
// Today cleared (after a changeover, or with no valid today file): empty
// boxes, the heat index "- No Valid Data -".
TodayTexts clearedTodayTexts();

// The large-text window's rain item, e.g. "Rainfall Since 9.00am  3.25 mm".
QString rainSinceText(double raintoday, ChangeoverTime mode, const UnitState& u);

}  // namespace records
