#pragma once
// The current conditions as the program shows them: every quantity as a
// number in station units (°C, %, hPa, m/s, degrees, mm, mm/hour) with its
// state, written by the group decoders and the sensor checks. No text: each
// output makes its texts from these with the formatting module
// (formatting/ReadingFormat.h) when it writes them.
//
// A quantity keeps the units in force when it was last written: a change of
// units shows in a quantity from the next record that writes it (a reading
// held back, or one whose sensor is in error, keeps its units until then).
#include "core/Units.h"
#include "station/StationReading.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace qty {

enum class State : quint8 {
    None,          // no reading yet
    Value,         // a number
    Calm,          // a wind below 0.2 in the unit shown (the number is kept)
    NotAvailable,  // a heat index below 20 °C, a dew point without water vapour
};

// One quantity: its state and its number (kept through Calm and
// NotAvailable and while its sensor is in error), whether a sensor error is
// shown for it, and the units of its last writing.
struct Quantity {
    State state = State::None;
    bool error = false;
    double value = 0;
    UnitState units;

    bool is(State s) const { return state == s; }
    // A number was written, whatever the state now shown.
    bool hasValue() const { return state == State::Value || state == State::Calm; }
    void set(double v, const UnitState& u, State s = State::Value)
    {
        state = s;
        error = false;
        value = v;
        units = u;
    }
    // Another state for the number kept.
    void show(State s)
    {
        state = s;
        error = false;
    }
    bool operator==(const Quantity&) const = default;
};

// A temperature. A zero the console sends with its minus sign is kept as -0:
// the station's sign is the sign of the number (std::signbit).
using Temperature = Quantity;

// A humidity: the number the console's two digits read as, and the digits
// as they came (shown as they came, a corrupt digit too).
struct Humidity : Quantity {
    ConsoleDigits digits;
    bool fullScale = false;  // the outdoor sensor reads full scale: 100 % is shown
    bool operator==(const Humidity&) const = default;
};

// The heat index: value is the number in °C rounded to one decimal; the
// regression's own number in °F gives the °F texts, which round it and take
// its sign before that rounding.
struct HeatIndex : Quantity {
    double fahrenheit = 0;
    bool operator==(const HeatIndex&) const = default;
};

// The wet bulb (°C, single precision) and what the depression and cloud base
// are made from: the outdoor temperature (with the station's sign) and the
// dew point of the same block. NotAvailable with the dew point.
struct WetBulb : Quantity {
    double outdoorC = 0;
    double dewC = 0;
    bool operator==(const WetBulb&) const = default;
};

// The barometer's trend: value is the console's trend digit (1 rising, 2
// steady, 4 falling); another digit leaves it as it was.
using Trend = Quantity;

// The forecast: the console's last code (any code) and the picture and
// words of the last code the program knows.
enum class Outlook : quint8 { None, Sunny, Cloudy, PartlyCloudy, SnowSleet, Rain, Storm };
struct Forecast {
    int code = -1;  // -1: no block yet
    Outlook outlook = Outlook::None;
    bool operator==(const Forecast&) const = default;
};

// A wind speed (m/s); Calm when it shows below 0.2 in its unit.
struct Speed : Quantity {
    bool operator==(const Speed&) const = default;
};

// The gust: besides the gust itself, the peaks (in the unit shown) that
// stood when it was written: since the last graph point (the data log's
// and export files' gust) and since the last page (the pages' gust).
struct Gust : Speed {
    double peak = 0;
    double pagePeak = 0;
    bool operator==(const Gust&) const = default;
};

// A wind direction (degrees) and the compass sector last found for one
// (-1: none yet; a direction on a sector's edge keeps the previous one).
struct Direction : Quantity {
    int sector = -1;
    bool operator==(const Direction&) const = default;
};

// The gust direction also keeps the console's digits: the log and export
// files write them as they came for the block's wind group, the number for
// a separate wind record.
struct GustDirection : Direction {
    ConsoleDigits digits;
    bool fromWindRecord = false;
    bool operator==(const GustDirection&) const = default;
};

// The wind chill (°C, with the sign that was decided: -0 for a negative
// zero); a separate wind record's large-window text carries three blanks.
struct Chill : Quantity {
    bool fromWindRecord = false;
    bool operator==(const Chill&) const = default;
};

// The rain rate (mm/hour) and the station's rain counter (mm) with its start
// as the console keeps it.
using RainRate = Quantity;
struct RainCounter : Quantity {
    ConsoleDigits sinceHour, sinceMinute, sinceDay;
    int sinceMonth = 0;
    bool operator==(const RainCounter&) const = default;
};

// A time and day as the console keeps them with its records.
struct ConsoleWhen {
    ConsoleDigits hour, minute, day;
    int month = 0;  // 1..12; 0 names none
    bool operator==(const ConsoleWhen&) const = default;
};

// The outdoor extremes the console keeps (°C, the console's sign) and its
// outdoor humidity extremes: shown as they come, in the units of the block.
struct StationTemperatureRecord : Quantity {
    ConsoleWhen when;
    bool operator==(const StationTemperatureRecord&) const = default;
};
struct StationHumidityRecords {
    bool shown = false;
    ConsoleDigits high, low;
    bool highFullScale = false;  // the high reads 97 with the full-scale flag: "100 %"
    bool highAtMostTen = false;  // the high reads 10 or less: "< " in front
    ConsoleWhen highWhen, lowWhen;
    bool operator==(const StationHumidityRecords&) const = default;
};

// The console's highest gust (m/s) with its direction's digits; flagged by
// a separate wind record ("> " in front).
struct StationGustRecord : Quantity {
    ConsoleDigits direction;
    ConsoleWhen when;
    bool flagged = false;
    bool operator==(const StationGustRecord&) const = default;
};

// The rain of the last hour: the ring's sum as last shown (mm; Value once
// shown), the first run's "0" while the ring has only its baseline (Value
// then, in the units of that run), the sum of the ring's last run that made
// one (mm; none before one), and whether its last run took the baseline.
struct RainLastHour {
    Quantity shown, baseline;
    std::optional<float> sum;
    bool lastRunTookBaseline = false;
    // A new rain unit chosen in the Units dialog empties the main window's
    // box until the ring is shown again (its text was in the old unit).
    bool boxEmptied = false;
    bool operator==(const RainLastHour&) const = default;
};

// A box of the day's records (records/DayState.h) as it was last written:
// what it shows, and for a value the extreme in station units, the "HH:MM"
// it was set, a gust's direction as the day files keep it ("270°") and the
// units of that writing. The box's text is made from these (fmt::extreme).
enum class ExtremeKind : quint8 { Temperature, Humidity, RainRate, Pressure, Gust, RainTotal };
enum class Shows : quint8 {
    Nothing,          // an empty box
    Value,            // the extreme
    NoValidData,      // "- No Valid Data -"
    NoDataAvailable,  // "- No Data Available -" (the rain " -- ")
    NoDataYet,        // "- No data available yet -" (the rain " -- ")
};
struct ShownExtreme {
    ExtremeKind kind = ExtremeKind::Temperature;
    Shows shows = Shows::Nothing;
    double value = 0;
    QString time, direction;
    UnitState units;
    bool operator==(const ShownExtreme&) const = default;
};

}  // namespace qty
