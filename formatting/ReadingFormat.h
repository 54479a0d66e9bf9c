#pragma once
// The formatting module: every text of a reading, made from its number, its
// state and its units for the purpose it is written for, where the output
// writes it. Display texts (boxes, windows, the pages' "Web" and "WBN"
// texts) carry the locale's decimal separator; the log, export, raw, query
// and packet texts always carry ".". A number is written in its shortest
// form at the precision it is kept in (7 significant digits for a
// single-precision value), rounded where a rule says so with halves to the
// even neighbour, never "-0"; signs are recomputed after a conversion.
//
// The quantities of the current conditions carry the units they were
// written in (station/Conditions.h); the other functions take the units, or
// a number already in the unit it is shown in.
#include "core/NumberText.h"
#include "core/Units.h"
#include "station/Conditions.h"
#include "station/ReadingNumbers.h"

#include <QLatin1String>
#include <QString>

#include <optional>

struct StationClock;

namespace fmt {

// The numbers the texts are made from, as the decoders read them too.
using qty::calm;
using qty::compassSector;
using qty::shownSpeed;
using qty::speedNumber;
using qty::stationNumber;

// What a text is for. A sensor error shows as "Error" in a box, a page
// text and the data log (and as nothing in a page number); the large-text
// window, the export files and the station-unit texts keep the last reading.
enum class Purpose {
    Box,         // a value box, the caption and the mail's summary
    Large,       // the large-text window's box or cyclic item
    Page,        // the page tag of the reading (the "Web" texts)
    PageNumber,  // the page tag of its number alone (the "WBN" texts)
    Log,         // the data log ("." always)
    Export,      // the export files
    Raw,         // in station units, "." (ostrelraw.txt and the station-unit tags)
};

// The month names the console's month numbers stand for (1..12; 0 empty).
using MonthNames = QString[13];

// The console's digits as they came.
QString digits(ConsoleDigits d);

// The station's clock as it sent it in its latest time record (a corrupt
// digit shows as it came), nothing before the first: the time "18:07:00"
// and its minute "18:07"; the day "7" (logDay: nothing while a start-of-day
// load has cleared it); the month's name "December" (none for month 0); the
// windows' "December  13" and "December  13  18:07:00"; the log stamp
// "13 December 18:07:00". clockField: a part of the time without its
// leading zero ("7"), nothing unless the digits name a time.
enum class ClockField { Hour, Minute, Second };
QString clockTime(const StationClock& k);
QString clockMinute(const StationClock& k);
QString clockField(const StationClock& k, ClockField f);
QString clockDay(const StationClock& k);
QString logDay(const StationClock& k);
QString clockMonth(const StationClock& k, const MonthNames& months);
QString clockDate(const StationClock& k, const MonthNames& months);
QString clockDateTime(const StationClock& k, const MonthNames& months);
QString clockStamp(const StationClock& k, const MonthNames& months);

// Temperatures: outdoor ("Temperature " on the large-text window), indoor
// ("Indoor Temperature "), the dew point and the wind chill.
QString outdoorTemperature(const qty::Temperature& t, Purpose p);
QString indoorTemperature(const qty::Temperature& t, Purpose p);
QString dewPoint(const qty::Temperature& t, Purpose p);
QString chill(const qty::Chill& c, Purpose p);
// The heat index: "n.a." below its threshold in the box, the log and the
// page tags (whose texts are "n.a." while there is none).
QString heatIndex(const qty::HeatIndex& h, Purpose p);
// The heat index's station-unit tags: "n.a." while there is none.
QString heatIndexCelsiusTag(const qty::HeatIndex& h);
QString heatIndexFahrenheitTag(const qty::HeatIndex& h);

// A Celsius number in Fahrenheit, one decimal, "." and its sign: "+71.6";
// none gives "+0" (the pages' °F tags).
QString fahrenheitTag(std::optional<double> celsius);

// The pages' conversions of a station-unit number: times the factor,
// rounded to the decimals, the locale's separator.
inline constexpr double kmh = 3.6;
inline constexpr double mph = 2.23693;
inline constexpr double knots = 1.96936;
inline constexpr double inchesPerMm = 0.0393700787401575;
inline constexpr double inHgPerHpa = 0.029528750668088;
QString converted(double stationValue, double factor, int decimals);
// A speed in m/s for the pages, times the factor and to one decimal: "0"
// (calmSpeedTag: "Calm") at 0.2 m/s or below; scaledSpeed without that test.
QString speedTag(double metresPerSecond, double factor);
QString calmSpeedTag(double metresPerSecond, double factor);
QString scaledSpeed(double metresPerSecond, double factor);
// The rain since midnight (mm) on the pages: the millimetres while the mm
// key is on, else in the unit to two decimals.
QString rainSinceMidnight(double mm, const UnitState& u);

// The wet bulb (additional window's Text13 and page tag), the wet-bulb
// depression (Text14) and the cloud base (Text15): "n.a." with the dew
// point. Raw: the wet bulb in °C.
enum class WetBulbPart { WetBulb, Depression, CloudBase };
QString wetBulb(const qty::WetBulb& w, WetBulbPart part, Purpose p);
// The export files' wet bulb: the number its box shows ("." always), 0
// while none.
QString wetBulbExport(const qty::WetBulb& w);
// The wet bulb in °C as its station-unit text reads; none while there is none.
std::optional<double> wetBulbNumber(const qty::WetBulb& w);

// Humidities: the box " 100 %" at full scale, the large-text window's
// "Humidity "/"Indoor Humidity ", the log, export and raw texts the digits.
QString outdoorHumidity(const qty::Humidity& h, Purpose p);
QString indoorHumidity(const qty::Humidity& h, Purpose p);

// The pressure in its unit, two decimals; Raw: hPa as read.
QString pressure(const qty::Quantity& b, Purpose p);
// "Rising", "Steady", "Falling"; Export and Raw: "2", "1", "0".
QString trend(const qty::Trend& t, Purpose p);

// The forecast's word: the main window's label ("Part cloudy") and the
// pages' ("Partly Cloudy"); the export files' code.
QString forecastLabel(const qty::Forecast& f);
QString forecastPage(const qty::Forecast& f);
QString forecastCode(const qty::Forecast& f);

// The rain rate in its unit, two decimals ("2.5 mm/hour"; the large-text
// window "Peak rainfall Rate 2.5 mm/Hr.").
QString rainRate(const qty::RainRate& r, Purpose p);
// The rain counter: the total in its unit (Log and Export ".": a decimal
// comma would split the export line's field), the millimetres (Raw ".",
// PageNumber the page's separator); the box's sentence and the page's (Box,
// Page).
QString rainTotal(const qty::RainCounter& r, Purpose p);
QString rainSince(const qty::RainCounter& r, Purpose p, const MonthNames& months);
// The rain counter's millimetres as its station-unit text reads them, in
// every language.
double rainCounterNumber(const qty::RainCounter& r);

// The rain of the last hour: "2.5 mm" (the box "0 mm" and the page "0"
// while the ring has only its baseline), the large-text window's
// "Rainfall in the last hour\r\n2.5 mm"; Raw the sum of the ring's last
// run (mm, "."); the APRS field "r" and hundredths of an inch.
QString rainLastHour(const qty::RainLastHour& r, Purpose p);
double rainLastHourBoxNumber(const qty::RainLastHour& r);
// The sum of the ring's last run as its station-unit text reads (mm); 0
// before one.
double rainLastHourNumber(const qty::RainLastHour& r);
QString aprsRainLastHour(const qty::RainLastHour& r);

// The highest gust of the last hour (in the unit of its showing): "24.5
// km/h", "0 km/h" below 0.2; the page number "24.5" or "0"; the large-text
// window's "Maximum wind gust in last hour\r\n24.5 km/h".
QString gustOfLastHour(const qty::Quantity& g, Purpose p);

// Wind: the gust ("Calm"; the log and export files its peak since the last
// graph point, the pages since the last page), the average, the average
// direction ("Avg. 270°", "270° (W)") and the gust direction ("Gust 270°").
QString gust(const qty::Gust& g, Purpose p);
// The gust in m/s to one decimal, as the unit pop-up reads it; none before
// the first.
std::optional<double> gustMetres(const qty::Gust& g);
QString average(const qty::Speed& a, Purpose p);
QString averageDirection(const qty::Direction& d, Purpose p);
QString gustDirection(const qty::GustDirection& d, Purpose p);
// The compass sector's abbreviation ("NE") and name ("North East") last
// found for a direction; "" before one was.
QString sectorAbbreviation(const qty::Direction& d);
QString sectorName(const qty::Direction& d);
// "12.5 km/h" of a speed already in the unit.
QString speedText(double shown, const UnitState& u);

// The gust an alarm captured: the box's text, its number in the unit
// ("0.1" also when calm), its number in m/s (the locale's separator) and
// that number as the pages' converted tags take it (decimals kept in every
// language).
QString alarmGust(const qty::Speed& g, Purpose p);
QString alarmGustMetres(const qty::Speed& g);
double alarmGustNumber(const qty::Speed& g);

// The console's own records: its outdoor temperature extremes ("+25.3 °C at
// 14:32 on 12 December"), humidity extremes ("85 % at 06:10 on 07  March")
// and highest gust ("45.4 km/h, 270° at 14:05 on 07 Dec").
QString stationTemperatureRecord(const qty::StationTemperatureRecord& r, const MonthNames& months);
QString stationHumidityHigh(const qty::StationHumidityRecords& r, const MonthNames& months);
QString stationHumidityLow(const qty::StationHumidityRecords& r, const MonthNames& months);
QString stationGustRecord(const qty::StationGustRecord& r, const MonthNames& months);
// The phrases of a record's sentence (those above, the rain total's box
// sentence) that tell when: the time with its date ("14:32 on 12 December",
// "06:10 on 07  March", "23:59 on September 30"), then the date; a box that
// wraps the sentence keeps them whole. None where it tells no time.
QStringList whenPhrases(const QString& sentence, const MonthNames& months);

// The weather networks' query values ("." whatever the locale), from the
// reading's numbers in station units: whole degrees ("005"), whole mph
// ("007"; queryWindIsZero when that reads 0), the gust peak in mph ("007",
// "12.5"), °F to one decimal, inches of mercury to two, the dew point's °F
// at single precision, the humidity's digits as received ("100" at full
// scale) and the rain ring's inches ("0.00" while the ring has only its
// baseline).
QString queryWindDirection(double degrees);
QString queryWindSpeed(double metresPerSecond);
bool queryWindIsZero(double metresPerSecond);
QString queryGust(double mph);
QString queryFahrenheit(double celsius);
QString queryInchesOfMercury(double hectopascals);
QString queryDewPoint(double celsius);
QString queryHumidity(ConsoleDigits digits, bool fullScale);
QString queryRain(std::optional<float> inches);

// The APRS packet's weather fields.
QString aprsWindDirection(ConsoleDigits digits);  // "045"
QString aprsWind(double metresPerSecond);         // whole mph, "005"
QString aprsTemperature(double celsius);          // "t072", "t-04"
QString aprsRainSinceMidnight(double mm);         // "P012", "P999"
QString aprsPressure(double wholeHpa);            // "b10130"
QString aprsHumidity(double percent);             // "h07", "h00" for 100

// The unit pop-up's lines: a number in station units in every unit the
// program knows, one a line, CR LF between them. gap: the text between a
// temperature's number and its degree sign; shortInches: " In." for
// " In.Hg" (the lowest pressure's pop-up).
QString popupTemperature(double celsius, bool single = false, const QString& gap = QStringLiteral(" "));
QString popupWind(double metresPerSecond);
QString popupPressure(double hectopascals, bool shortInches = false);
QString popupRainRate(double mmPerHour);
QString popupRain(double mm);

// The day's records (records/DayState.h). A box's text, from what it
// showed when it was last written ("+23.4 °C at 14:35", "85 % at 06:10",
// "2.4 mm/hour at 15:20" or " nil", "998.2 hPa at 09:10", "12.3 km/h, 270°
// at 14:35" or "Calm", "3.25 mm"); the extremes print at the precision they
// are kept in (precisionOf: a single-precision value as one).
num::Precision precisionOf(double v);
QString extreme(const qty::ShownExtreme& e);
// The number a box's text shows, as the export files take it: its decimals
// kept whatever the language's separator, 0 while it shows none (" nil",
// "Calm" too).
double extremeNumber(const qty::ShownExtreme& e);
// Rain in its unit to two decimals (0 stays 0): the rain-today number.
double rainTotalValue(double mm, const UnitState& u);
// The direction of the day's highest gust as the day files keep it: "270°".
QString extremeDirection(double degrees);
// The station-unit texts of the day's extremes, "." always, nothing before
// the first: "+23.4" (Signed), "998.2" (Plain), and the gust's "0" below
// 0.2 m/s. stationExtremeNumber: the number such a text reads as.
enum class StationForm { Signed, Plain, Gust };
QString stationExtreme(std::optional<double> v, StationForm f);
std::optional<double> stationExtremeNumber(std::optional<double> v, StationForm f);
// A station-unit number as its text reads: rounded to the significant
// digits the text prints.
double stationValue(double v);
// Rain today as its day's processing last took it (in the units then):
// the pages' "3.25 mm" (Page), the export files' "3.25" (Export) and the
// millimetres (Raw); nothing before the first.
QString rainToday(const qty::ShownExtreme& e, Purpose p);
// The large-text window's rain item: "Rainfall Since" + phrase + the total.
QString rainSinceChangeover(const qty::ShownExtreme& total, const QString& phrase);

// The number a value box shows, as the graphs take it (0 while it shows
// none, "Calm" too).
double boxNumber(const qty::Temperature& t);
double boxNumber(const qty::Humidity& h);
double pressureBoxNumber(const qty::Quantity& b);
double speedBoxNumber(const qty::Speed& s);
double directionBoxNumber(const qty::Direction& d);

}  // namespace fmt
