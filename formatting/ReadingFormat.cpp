// The formatting module: temperatures, humidities, pressure, trend,
// forecast and rain.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "formatting/ReadingFormat.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "formatting/ReadingFormatParts.h"
#include "station/StationState.h"

#include <cmath>

namespace fmt {

using namespace parts;
using namespace qty;

QString digits(ConsoleDigits d)
{
    QString out(d.count, Qt::Uninitialized);
    // Nibbles are read from the most significant one down: count 3 with nibbles 0x123 gives "123";
    // a nibble above 9 gives a letter A to F.
    for (int i = 0; i < d.count; ++i)
        out[i] = QLatin1Char("0123456789ABCDEF"[(d.nibbles >> (4 * (d.count - 1 - i))) & 0xF]);
    return out;
}

namespace {

// The text every formatter here falls back on when a reading is not available.
const QString NotAvailable = QStringLiteral("n.a.");

// A temperature in its unit: with °F its ctof value at single precision and
// that value's sign; with °C the reading and the station's sign.
struct ShownTemperature {
    bool negative;
    double value;
    // Set when value came from ctof as a float, so magnitude formats it at single precision.
    bool single;
};

// Example: -17.8 °C in °F is -32.04 + 32 = -0.04, which rounds to -0.0. Since -0.0 >= 0 holds, the
// sign is "+", while in °C a -0.0 reading keeps its sign bit and shows "-".
ShownTemperature shownTemperature(double celsius, const UnitState& u)
{
    if (u.fahrenheit()) {
        const float f = helpers::ctof(celsius);
        return {!(f >= 0), f, true};
    }
    return {std::signbit(celsius), celsius, false};
}

QString signText(bool negative)
{
    return negative ? QStringLiteral("-") : QStringLiteral("+");
}

// Sign and number: "+21.5".
QString signedNumber(const ShownTemperature& s, QChar point)
{
    return signText(s.negative) % magnitude(s.value, s.single, point);
}

// The texts of a temperature-like quantity; largeLabel is the large-text
// window's ("Temperature ").
QString temperatureText(const Quantity& t, Purpose p, QLatin1String largeLabel)
{
    // A text from stateText ends the formatting here; only a plain value goes on to the number.
    if (const auto s = stateText(t, p, largeLabel, NotAvailable))
        return *s;
    const ShownTemperature shown = shownTemperature(t.value, t.units);
    // Box and Page add the unit text, Large also adds the window's label, and PageNumber is the
    // bare number; Log and Export always use a dot, whatever the locale.
    switch (p) {
    case Purpose::Box:
    case Purpose::Page: return signedNumber(shown, localePoint()) % t.units.tunit;
    case Purpose::Large: return largeLabel % signedNumber(shown, localePoint()) % t.units.tunit;
    case Purpose::PageNumber: return signedNumber(shown, localePoint());
    case Purpose::Log:
    case Purpose::Export: return signedNumber(shown, Dot);
    // Raw ignores the chosen unit: the station's °C value at double precision, with its own sign
    // bit.
    case Purpose::Raw: return signText(std::signbit(t.value)) % magnitude(t.value, false, Dot);
    }
    return {};
}

}  // namespace

QString outdoorTemperature(const Temperature& t, Purpose p)
{
    return temperatureText(t, p, QLatin1String("Temperature "));
}

QString indoorTemperature(const Temperature& t, Purpose p)
{
    return temperatureText(t, p, QLatin1String("Indoor Temperature "));
}

QString dewPoint(const Temperature& t, Purpose p)
{
    return temperatureText(t, p, QLatin1String("Dew Point "));
}

QString chill(const Chill& c, Purpose p)
{
    QString text = temperatureText(c, p, QLatin1String("Wind Chill "));
    // Only the large text of a chill taken from the wind record, and with a value, gets three
    // trailing blanks.
    if (p == Purpose::Large && c.fromWindRecord && c.hasValue())
        text += QLatin1String("   ");
    return text;
}

QString heatIndex(const HeatIndex& h, Purpose p)
{
    // The pages say "n.a." while there is no heat index at all.
    if ((p == Purpose::Page || p == Purpose::PageNumber) && !h.error && !h.is(State::Value))
        return NotAvailable;
    // On the pages' number field an error shows as "Error", before stateText is asked.
    if (p == Purpose::PageNumber && h.error)
        return QStringLiteral("Error");
    if (const auto s = stateText(h, p, QLatin1String("Heat Index "), NotAvailable))
        return *s;
    // In °F the regression's number to one decimal, its sign taken before
    // that rounding.
    const bool f = h.units.fahrenheit();
    // Example in °F: a regression value of 0.04 keeps the sign "+" and -0.04 the sign "-", though
    // both round to 0.
    const double shown = f ? num::roundHalfEven(h.fahrenheit, 1) : h.value;
    const QString sign = signText(!((f ? h.fahrenheit : h.value) > 0));
    switch (p) {
    case Purpose::Box:
    case Purpose::Page: return sign % magnitude(shown, false, localePoint()) % h.units.tunit;
    case Purpose::Large: return QLatin1String("Heat Index ") % sign % magnitude(shown, false, localePoint()) % h.units.tunit;
    case Purpose::PageNumber: return sign % magnitude(shown, false, localePoint());
    case Purpose::Log:
    case Purpose::Export: return sign % magnitude(shown, false, Dot);
    // Raw, like the other temperatures, is the °C value, here signed by the > 0 test.
    case Purpose::Raw: return signText(!(h.value > 0)) % magnitude(h.value, false, Dot);
    }
    return {};
}

QString heatIndexCelsiusTag(const HeatIndex& h)
{
    // The same n.a. rule as the pages: no error and no value.
    if (!h.error && !h.is(State::Value))
        return NotAvailable;
    return heatIndex(h, Purpose::Raw);
}

QString heatIndexFahrenheitTag(const HeatIndex& h)
{
    if (!h.error && !h.is(State::Value))
        return NotAvailable;
    return fahrenheitTag(stationNumber(h));
}

QString fahrenheitTag(std::optional<double> celsius)
{
    // An absent value feeds 0.0f, not ctof(0), so it is formatted as 0 rather than 32.
    const float f = celsius ? helpers::ctof(*celsius) : 0.0f;
    // A value that rounds to zero counts as not negative: -0 is "+0".
    return signText(!(f >= 0)) % magnitude(f, true, Dot);
}

QString converted(double stationValue, double factor, int decimals)
{
    // Example: 10 m/s with factor 3.6 and 1 decimal gives 36.
    return num::display(num::roundHalfEven(stationValue * factor, decimals));
}

QString rainSinceMidnight(double mm, const UnitState& u)
{
    // With the mm key on, even beside the inches key, the station millimetres are shown
    // unconverted and unrounded; otherwise 12.7 mm at a factor of 0.03937 gives 0.5.
    if (u.mmKeyOn())
        return num::display(mm);
    return num::display(num::roundHalfEven(mm * u.rcorr, 2));
}

namespace {

// The wet bulb in its unit: the number shown, rounded to one decimal, and
// its sign (taken before that rounding).
struct ShownWetBulb {
    bool negative;
    double value;
};

// A single-precision value rounded to one decimal, as that decimal.
double tenths(float v)
{
    // Rounding in single precision first, then rounding the widened double again, keeps the
    // float's binary tail out of the shown tenths.
    return num::roundHalfEven(num::roundHalfEven(v, 1, num::Precision::Single), 1);
}

ShownWetBulb shownWetBulb(const WetBulb& w)
{
    float tw = float(w.value);
    // The °F conversion starts from the float, and ctof already rounds the result to one decimal.
    if (w.units.fahrenheit())
        tw = helpers::ctof(tw);
    // The sign is taken from tw before the tenths rounding, so -0.04 keeps "-" even though it
    // rounds to zero.
    return {!(tw >= 0), tenths(tw)};
}

}  // namespace

QString wetBulb(const WetBulb& w, WetBulbPart part, Purpose p)
{
    if (w.is(State::None))
        return {};
    // Raw gives the empty text for an unavailable reading, where the other purposes say n.a.
    if (w.is(State::NotAvailable))
        return p == Purpose::Raw ? QString() : NotAvailable;
    if (p == Purpose::Raw) {
        const float tw = float(w.value);
        // Raw stays in °C whatever the unit, at one decimal with a dot point.
        return signText(!(tw >= 0)) % magnitude(tenths(tw), false, Dot);
    }
    const QChar point = localePoint();
    const ShownWetBulb shown = shownWetBulb(w);
    switch (part) {
    case WetBulbPart::WetBulb: return signText(shown.negative) % magnitude(shown.value, false, point) % w.units.tunit;
    case WetBulbPart::Depression: {
        // The temperature as its box shows it (one decimal, in the unit)
        // less the wet bulb shown.
        const ShownTemperature t = shownTemperature(w.outdoorC, w.units);
        const double temperature = (t.negative ? -1 : 1) * num::roundHalfEven(std::fabs(t.value), 1);
        // Example: a box showing +20.0 and a wet bulb of 15.3 give a depression of 4.7.
        const double d = num::roundHalfEven(temperature - shown.value, 1);
        return signText(!(d >= 0)) % magnitude(d, false, point) % w.units.tunit;
    }
    case WetBulbPart::CloudBase: {
        // 125 metres for each degree between temperature and dew point: 20 and 12 °C give "1000
        // meters. (3280 feet)", both floored.
        const double metres = (w.outdoorC - w.dewC) * 125;
        return QString::number(qint64(std::floor(metres))) % QLatin1String(" meters. (")
               % QString::number(qint64(std::floor(metres * 3.28))) % QLatin1String(" feet)");
    }
    }
    return {};
}

QString wetBulbExport(const WetBulb& w)
{
    if (!w.is(State::Value))
        return QStringLiteral("0");
    const ShownWetBulb shown = shownWetBulb(w);
    const double v = num::shownValue(std::fabs(shown.value));
    // The sign is put back only on a nonzero magnitude, so a value that shows as zero exports
    // unsigned.
    return num::dot(shown.negative && v != 0 ? -v : v);
}

std::optional<double> wetBulbNumber(const WetBulb& w)
{
    if (!w.is(State::Value))
        return std::nullopt;
    const float tw = float(w.value);
    const double m = num::shownValue(std::fabs(tenths(tw)));
    // Unlike wetBulbExport, the number is the °C value whatever the unit.
    return !(tw >= 0) && m != 0 ? -m : m;
}

namespace {

QString humidityText(const Humidity& h, Purpose p, QLatin1String largeLabel)
{
    if (const auto s = stateText(h, p, largeLabel, NotAvailable))
        return *s;
    // A full-scale reading is always "100"; otherwise the console's digits are used as sent.
    const QString number = h.fullScale ? QStringLiteral("100") : digits(h.digits);
    switch (p) {
    // Only the box puts a blank before "100".
    case Purpose::Box: return (h.fullScale ? QStringLiteral(" ") : QString()) % number % QLatin1String(" %");
    case Purpose::Large: return largeLabel % number % QLatin1String(" %");
    case Purpose::Page:
    case Purpose::PageNumber: return number % QLatin1String(" %");
    case Purpose::Log:
    case Purpose::Export:
    case Purpose::Raw: return number;
    }
    return {};
}

}  // namespace

QString outdoorHumidity(const Humidity& h, Purpose p)
{
    return humidityText(h, p, QLatin1String("Humidity "));
}

QString indoorHumidity(const Humidity& h, Purpose p)
{
    return humidityText(h, p, QLatin1String("Indoor Humidity "));
}

QString pressure(const Quantity& b, Purpose p)
{
    if (const auto s = stateText(b, p, {}, NotAvailable))
        return *s;
    // Example: 1013.25 hPa at a factor of 0.02953 is 29.9213, shown as 29.92.
    const double shown = num::roundHalfEven(b.value * b.units.bcorr, 2);
    switch (p) {
    case Purpose::Box:
    case Purpose::Page:
    case Purpose::Large: return magnitude(shown, false, localePoint()) % QLatin1Char(' ') % b.units.bunit;
    case Purpose::PageNumber: return magnitude(shown, false, localePoint());
    case Purpose::Log:
    case Purpose::Export: return magnitude(shown, false, Dot);
    // Raw is the station value, unconverted and unrounded.
    case Purpose::Raw: return magnitude(b.value, false, Dot);
    }
    return {};
}

QString trend(const Trend& t, Purpose p)
{
    if (const auto s = stateText(t, p, {}, NotAvailable))
        return *s;
    const int code = int(t.value);
    // The export codes run the other way: Rising (1) exports "2", Steady (2) exports "1", and any
    // other code is Falling, "0".
    if (p == Purpose::Export || p == Purpose::Raw)
        return code == 1 ? QStringLiteral("2") : code == 2 ? QStringLiteral("1") : QStringLiteral("0");
    return code == 1 ? QStringLiteral("Rising") : code == 2 ? QStringLiteral("Steady") : QStringLiteral("Falling");
}

QString forecastLabel(const Forecast& f)
{
    switch (f.outlook) {
    case Outlook::None: return {};
    case Outlook::Sunny: return QStringLiteral("Sunny");
    case Outlook::Cloudy: return QStringLiteral("Cloudy");
    case Outlook::PartlyCloudy: return QStringLiteral("Part cloudy");
    case Outlook::SnowSleet: return QStringLiteral("Snow/Sleet");
    case Outlook::Rain: return QStringLiteral("Rain");
    case Outlook::Storm: return QStringLiteral("Storm");
    }
    return {};
}

QString forecastPage(const Forecast& f)
{
    // Only the page spells out "Partly Cloudy"; the other labels are shared.
    return f.outlook == Outlook::PartlyCloudy ? QStringLiteral("Partly Cloudy") : forecastLabel(f);
}

QString forecastCode(const Forecast& f)
{
    // A negative code gives the empty text.
    return f.code < 0 ? QString() : QString::number(f.code);
}

QString rainRate(const RainRate& r, Purpose p)
{
    // The station-unit rate is the number as last read, 0 before the first.
    if (p == Purpose::Raw)
        return num::dot(r.value);
    // Raw was answered before this, so it is given whatever the state.
    if (const auto s = stateText(r, p, {}, NotAvailable))
        return *s;
    const double shown = num::roundHalfEven(r.value * r.units.rcorr, 2);
    // Example: 2.0 mm at a factor of 0.03937 rounds to 0.08, shown on the box as "0.08 In./hour".
    const QString amount = num::text(shown, num::Precision::Double, localePoint()) % QLatin1Char(' ') % r.units.runit;
    switch (p) {
    case Purpose::Box:
    case Purpose::Page:
    case Purpose::PageNumber: return amount % QLatin1String("/hour");
    case Purpose::Large: return QLatin1String("Peak rainfall Rate ") % amount % QLatin1String("/Hr.");
    case Purpose::Log:
    case Purpose::Export:
    case Purpose::Raw: return num::dot(shown);
    }
    return {};
}

QString rainTotal(const RainCounter& r, Purpose p)
{
    if (r.is(State::None))
        return {};
    // Raw and PageNumber give the station amount unconverted; only the decimal point differs
    // between them.
    if (p == Purpose::Raw || p == Purpose::PageNumber)
        return num::text(r.value, num::Precision::Double, p == Purpose::Raw ? Dot : localePoint());
    const double total = num::roundHalfEven(r.value * r.units.rcorr, 2);
    // The converted total uses a dot for Log and Export and the locale point elsewhere.
    return num::text(total, num::Precision::Double, p == Purpose::Log || p == Purpose::Export ? Dot : localePoint());
}

QString rainSince(const RainCounter& r, Purpose p, const MonthNames& months)
{
    if (r.is(State::None))
        return {};
    const QChar point = localePoint();
    const double total = num::roundHalfEven(r.value * r.units.rcorr, 2);
    const QString amount = num::text(total, num::Precision::Double, point) % QLatin1Char(' ') % r.units.runit;
    const QString since = digits(r.sinceHour) % QLatin1Char(':') % digits(r.sinceMinute);
    // The month name is looked up by the station's month number; an empty name leaves just the
    // day.
    const QString& month = months[r.sinceMonth];
    if (p == Purpose::Page || p == Purpose::PageNumber)
        return amount % QLatin1String(" of rain since ") % since % QLatin1String(" on ") % digits(r.sinceDay)
               % QLatin1String("  ") % month;
    // The start date as "March 7", made from the digits (the station sends
    // no year, and day 0 or 29 February must not fail).
    const QString day = QString::number(int(num::val(digits(r.sinceDay))));
    // Example: sinceDay digits "07" with the name "March" give "March 7".
    const QString date = month.isEmpty() ? day : month % QLatin1Char(' ') % day;
    return QLatin1String("The total accumulated rainfall since ") % since % QLatin1String(" on ") % date
           % QLatin1String(" is ") % amount;
}

double rainCounterNumber(const RainCounter& r)
{
    if (r.is(State::None))
        return 0;
    return num::shownValue(r.value);
}

namespace {

// The ring's sum in its unit: inches to two decimals, millimetres at the
// ring's single precision.
struct ShownRain {
    double value;
    num::Precision precision;
};

ShownRain shownRain(const Quantity& q)
{
    // Inches are converted here from the station millimetres, not by rcorr: 25.4 mm gives 1.0.
    if (q.units.rain == RainUnit::in)
        return {num::roundHalfEven(q.value * 0.0393700787401575, 2), num::Precision::Double};
    return {q.value, num::Precision::Single};
}

}  // namespace

QString rainLastHour(const RainLastHour& r, Purpose p)
{
    if (p == Purpose::Raw)
        return r.sum ? num::dot(*r.sum, num::Precision::Single) : QString();
    const bool large = p == Purpose::Large;
    // While a baseline has a value, every remaining purpose but Large shows zero, with the unit
    // text only in the box.
    if (r.baseline.is(State::Value) && !large)
        return p == Purpose::Box ? QLatin1String("0 ") % r.baseline.units.runit : QStringLiteral("0");
    if (!r.shown.is(State::Value))
        return {};
    const ShownRain shown = shownRain(r.shown);
    const QString text = num::text(shown.value, shown.precision, localePoint()) % QLatin1Char(' ') % r.shown.units.runit;
    // The large text puts its heading on a line of its own.
    return large ? QLatin1String("Rainfall in the last hour\r\n") % text : text;
}

double rainLastHourNumber(const RainLastHour& r)
{
    // The number is the raw sum at single precision, or 0 when there is none.
    return r.sum ? num::shownValue(*r.sum, num::Precision::Single) : 0.0;
}

double rainLastHourBoxNumber(const RainLastHour& r)
{
    // Zero while a baseline stands or nothing is shown, matching the box's "0".
    if (r.baseline.is(State::Value) || !r.shown.is(State::Value))
        return 0;
    const ShownRain shown = shownRain(r.shown);
    return num::shownValue(shown.value, shown.precision);
}

QString aprsRainLastHour(const RainLastHour& r)
{
    // After a run that took the baseline, the field reads zero whatever the sum.
    if (r.lastRunTookBaseline)
        return QStringLiteral("r000");
    if (!r.sum)
        return {};
    // Hundredths of an inch, three digits; ten inches or more do not fit
    // them: the field says the most it can (r999).
    const float hundredths = helpers::roundnst(double(*r.sum) * 0.0393700787401575 * 100);
    const QString digits = QString::number(qint64(hundredths));
    // Example: 12.7 mm is 0.5 in, or 50 hundredths, giving "r050"; 254 mm is 1000 hundredths, four
    // digits, so "r999".
    if (digits.size() > 3)
        return QStringLiteral("r999");
    return QLatin1Char('r') % QString(3 - digits.size(), QLatin1Char('0')) % digits;
}

double boxNumber(const Temperature& t)
{
    // No value, or an error, gives 0 rather than a number.
    if (!t.hasValue() || t.error)
        return 0;
    const ShownTemperature s = shownTemperature(t.value, t.units);
    const double shown = num::shownValue(std::fabs(s.value), s.single ? num::Precision::Single : num::Precision::Double);
    // The sign is reapplied only to a nonzero magnitude, so a reading that shows as zero is never
    // -0.
    return s.negative && shown != 0 ? -shown : shown;
}

double boxNumber(const Humidity& h)
{
    if (!h.hasValue() || h.error)
        return 0;
    // A full-scale reading counts as 100, whatever its value field holds.
    return h.fullScale ? 100 : h.value;
}

double pressureBoxNumber(const Quantity& b)
{
    if (!b.hasValue() || b.error)
        return 0;
    // The box number is the magnitude, converted and rounded to two decimals as the text is.
    return num::shownValue(std::fabs(num::roundHalfEven(b.value * b.units.bcorr, 2)));
}

}  // namespace fmt
