#pragma once
// Each quantity's texts, made in one place from its number in station units
// (°C, %, hPa, m/s, degrees, mm) and the chosen unit: the value box's (also
// the page's, unless said otherwise), the large display's, the plain form of
// the log and export files ("." always) and the raw form in station units.
// Box and display texts carry the decimal separator passed in (the locale's).
// Where a text is made from a value rounded to the display's precision, the
// rounding is done here and named.
#include "core/NumberText.h"
#include "core/Units.h"

#include <QChar>
#include <QLatin1String>
#include <QString>

namespace qtext {

// A temperature as shown: with °F chosen its ctof value and that value's
// sign, at single precision; with °C the reading and the station's sign
// (which a reading of 0.0 may carry as "-").
struct ShownTemperature {
    QString sign;
    double value;
    bool single;  // kept at single precision (°F)
};
ShownTemperature shownTemperature(double celsius, bool stationNegative, const UnitState& u);
// Sign, magnitude and tunit: "+21.5 °C".
QString temperatureText(const ShownTemperature& s, const UnitState& u, QChar point);

struct TemperatureTexts {
    QString raw;    // station sign and the °C magnitude, "."
    double rawNumber = 0;  // the number raw stands for
    QString box;    // "+21.5 °C"
    QString big;    // bigLabel and the box's
    QString plain;  // "+21.5", "."
    num::Shown boxNumber;  // the number box shows
};
TemperatureTexts temperatureTexts(double celsius, bool stationNegative, const UnitState& u, QLatin1String bigLabel,
                                  QChar point);

// The heat index of an outdoor temperature (°C) and humidity (%): none below
// 20 °C.
struct HeatIndexTexts {
    bool available = false;
    double celsius = 0;  // rounded to one decimal
    QString raw, box, big, plain;
    double rawNumber = 0;  // the number raw stands for (available only)
};
HeatIndexTexts heatIndexTexts(double outdoorC, double humidity, const UnitState& u, QChar point);

// The outdoor humidity from its two received digits; full scale shows 100 %.
struct HumidityTexts {
    QString box, big, web, plain;
};
HumidityTexts outdoorHumidityTexts(const QString& digits, bool fullScale);
// The indoor humidity from its two received digits: the box (also the
// page's) and the large display's.
struct IndoorHumidityTexts {
    QString box, big;
};
IndoorHumidityTexts indoorHumidityTexts(const QString& digits);

// The pressure in the chosen unit rounded to two decimals (the box's
// precision).
struct PressureTexts {
    QString raw;    // hPa as read, "."
    double rawNumber = 0;  // the number raw stands for
    QString box;    // "1013.25 hPa" (also the large display's and the page's)
    QString plain;  // the box's number, "."
    num::Shown boxNumber;  // the number box shows
};
PressureTexts pressureTexts(double hPa, const UnitState& u, QChar point);

// The rain rate in the chosen unit rounded to two decimals.
struct RainRateTexts {
    QString box;    // "2.5 mm/hour"
    QString big;    // "Peak rainfall Rate 2.5 mm/Hr."
    QString plain;  // "2.5"
};
RainRateTexts rainRateTexts(double mmPerHour, const UnitState& u, QChar point);

// The station's rain counter since its start (since "HH:MM", the start day's
// two received digits and its month name).
struct RainTotalTexts {
    QString raw;    // the counter in mm, the locale's separator
    double rawNumber = 0;  // raw's leading number (a "," separator ends it)
    QString log;    // the total in the chosen unit, "."
    QString box;    // "The total accumulated rainfall since 08:30 on March 7 is 12.5 mm"
    QString web;    // "12.5 mm of rain since 08:30 on 07  March"
    QString plain;  // the total with the locale's separator
};
RainTotalTexts rainTotalTexts(double counterMM, const UnitState& u, const QString& since, const QString& dayDigits,
                              const QString& month, QChar point);

// A wind speed in the chosen unit, rounded to one decimal: the precision of
// every wind text, and of the calm test below.
double shownSpeed(double ms, const UnitState& u);
// Below 0.2 in the chosen unit the wind is calm.
inline bool calm(double shown)
{
    return shown < 0.2;
}
// "12.5 km/h".
QString speedText(double shown, const UnitState& u, QChar point);

// The compass sector of a direction in degrees; null outside every sector.
struct Compass {
    QLatin1String abbreviation;
    QLatin1String name;
};
const Compass* compassOf(double degrees);
// "Gust 270°" (label "Gust ").
QString labelledDirection(QLatin1String label, double degrees, QChar point);
// "270° (W)".
QString directionWithSector(double degrees, const QString& sector, QChar point);

// The wind chill: the program's formula from the outdoor temperature (°C)
// and the average wind (m/s), or the console's whole degrees.
struct ChillTexts {
    double native = 0;  // °C as kept
    QString raw;        // signed, ".", °C
    double rawNumber = 0;  // the number raw stands for
    QString shown;      // signed, in the unit, the locale's separator
    QString box;        // shown with its unit
    QString big;        // the large window's line
    QString log;        // signed, ".", in the unit
};
// The program's formula, one decimal.
double computedChill(double outdoorC, double averageMS);
// negative: the console's sign; value: the chill in °C.
ChillTexts chillTexts(double celsius, bool negative, const UnitState& u, bool windRecord, QChar point);

}  // namespace qtext
