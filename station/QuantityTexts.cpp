/*
 * Builds each quantity's texts: the value box, the large display, the plain log form (always ".")
 * and the raw station-unit form. The make functions do the rounding and formatting. The public
 * temperature, heat index, pressure and chill entry points wrap them in remembered(), which keeps
 * the 16 most recent results per Texts type in a thread-local RecentResults keyed by TextsKey, so
 * an unchanged reading with unchanged units and separator is not formatted again. Signs are added
 * separately from the magnitude: in °C the station's sign is used, and in °F the sign of the
 * converted value.
 */
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "station/QuantityTexts.h"

#include "core/RecentResults.h"
#include "station/StationText.h"

#include <cmath>

using namespace stext;

namespace qtext {
namespace {

// Prints only the magnitude; each caller puts its own sign in front.
QString text(double v, bool single, QChar point)
{
    return num::text(std::fabs(v), single ? Precision::Single : Precision::Double, point);
}

// The separator used by the plain log texts, whatever the locale uses.
const QChar Dot = QLatin1Char('.');
constexpr QChar Degree(0x00B0);

}  // namespace

ShownTemperature shownTemperature(double celsius, bool stationNegative, const UnitState& u)
{
    if (u.fahrenheit()) {
        const float f = ctof(celsius);
        return {sign(f), f, true};
    }
    // The station's sign is kept even on a magnitude of 0.0, so a reading the station marks
    // negative shows as "-0.0 °C".
    return {stationNegative ? QStringLiteral("-") : QStringLiteral("+"), celsius, false};
}

QString temperatureText(const ShownTemperature& s, const UnitState& u, QChar point)
{
    return s.sign % text(s.value, s.single, point) % u.tunit;
}

namespace {

TemperatureTexts makeTemperatureTexts(double celsius, bool stationNegative, const UnitState& u, QLatin1String bigLabel,
                                      QChar point)
{
    TemperatureTexts t;
    // raw always stays in °C with ".", whatever unit is chosen.
    t.raw = (stationNegative ? QStringLiteral("-") : QStringLiteral("+")) % magDot(celsius);
    t.rawNumber = signedDot(stationNegative, celsius);
    const ShownTemperature s = shownTemperature(celsius, stationNegative, u);
    t.box = temperatureText(s, u, point);
    const double shown = num::shownValue(std::fabs(s.value), s.single ? Precision::Single : Precision::Double);
    // The box number is negative only when the sign is "-" and the rounded value is not 0, so
    // "-0.0" gives 0 rather than -0.
    t.boxNumber = {s.sign == QLatin1String("-") && shown != 0 ? -shown : shown, point};
    t.big = bigLabel % t.box;
    t.plain = s.sign % text(s.value, s.single, Dot);
    return t;
}

}  // namespace

namespace {

// The heat index in °F of a temperature in °F and a relative humidity.
double heatIndexF(double F, double R)
{
    const double F2 = F * F, F3 = F2 * F, R2 = R * R, R3 = R2 * R;
    return 16.923 + 0.185212 * F + 5.37941 * R - 0.100254 * F * R + 0.00941695 * F2 + 0.00728898 * R2
           + 0.000345372 * F2 * R - 0.000814971 * F * R2 + 0.0000102102 * F2 * R2 - 0.000038646 * F3
           + 0.0000291583 * R3 + 0.00000142721 * F3 * R + 0.000000197483 * F * R3
           - 0.0000000218429 * F3 * R2 + 0.000000000843296 * F2 * R3 - 0.0000000000481975 * F3 * R3;
}

}  // namespace

namespace {

HeatIndexTexts makeHeatIndexTexts(double outdoorC, double humidity, const UnitState& u, QChar point)
{
    // Below 20 °C there is no index: available is false and every text reads "n.a.".
    if (outdoorC < 20)
        return {false, 0, {}, QStringLiteral("n.a."), QStringLiteral("Heat Index n.a."), QStringLiteral("n.a.")};
    HeatIndexTexts h;
    h.available = true;
    // The polynomial works in °F, so the outdoor °C is converted first: 30 °C becomes 86 °F.
    const double HI = heatIndexF(outdoorC * 9 / 5 + 32, humidity);
    // Shown to one decimal, halves to even, in either unit; the sign of the
    // °F value is judged before that rounding.
    h.celsius = round((HI - 32) * 5 / 9, 1);
    // Only a value above 0 gets "+"; exactly 0.0 takes "-".
    h.raw = (h.celsius > 0 ? QStringLiteral("+") : QStringLiteral("-")) % magDot(h.celsius);
    h.rawNumber = signedDot(!(h.celsius > 0), h.celsius);
    const bool f = u.fahrenheit();
    const double shown = f ? round(HI, 1) : h.celsius;
    // In °F the sign comes from the unrounded index, so an index of 0.04 °F shows "+0.0" and -0.04
    // °F shows "-0.0".
    const double judged = f ? HI : h.celsius;
    const QString s = judged > 0 ? QStringLiteral("+") : QStringLiteral("-");
    h.box = s % text(shown, false, point) % u.tunit;
    h.big = QLatin1String("Heat Index ") % h.box;
    h.plain = s % magDot(shown);
    return h;
}

}  // namespace

HumidityTexts outdoorHumidityTexts(const QString& digits, bool fullScale)
{
    // Full scale ignores the digits; its box text has a leading space that the others lack.
    if (fullScale)
        return {QStringLiteral(" 100 %"), QStringLiteral("Humidity 100 %"), QStringLiteral("100 %"),
                QStringLiteral("100")};
    const QString withPct = digits % QLatin1String(" %");
    return {withPct, QLatin1String("Humidity ") % withPct, withPct, digits};
}

IndoorHumidityTexts indoorHumidityTexts(const QString& digits)
{
    const QString box = digits % QLatin1String(" %");
    return {box, QLatin1String("Indoor Humidity ") % box};
}

namespace {

PressureTexts makePressureTexts(double hPa, const UnitState& u, QChar point)
{
    PressureTexts t;
    // raw is the hPa reading uncorrected; only the box and plain texts use the bcorr factor.
    t.raw = magDot(hPa);
    t.rawNumber = num::shownValue(std::fabs(hPa));
    const double shown = round(hPa * u.bcorr, 2);
    t.box = text(shown, false, point) % QLatin1Char(' ') % u.bunit;
    t.boxNumber = num::Shown::of(std::fabs(shown), Precision::Double, point);
    t.plain = magDot(shown);
    return t;
}

}  // namespace

RainRateTexts rainRateTexts(double mmPerHour, const UnitState& u, QChar point)
{
    RainRateTexts t;
    // Converted with rcorr and rounded to two decimals before any text is built: at factor 1,
    // 2.456 mm/h shows as 2.46.
    const double r = round(mmPerHour * u.rcorr, 2);
    const QString shown = num::text(r, Precision::Double, point) % QLatin1Char(' ') % u.runit;
    t.box = shown % QLatin1String("/hour");
    t.big = QLatin1String("Peak rainfall Rate ") % shown % QLatin1String("/Hr.");
    t.plain = dotted(r);
    return t;
}

RainTotalTexts rainTotalTexts(double counterMM, const UnitState& u, const QString& since, const QString& dayDigits,
                              const QString& month, QChar point)
{
    RainTotalTexts t;
    // trimmed() removes the padding that num::text may leave around the number.
    t.raw = num::text(counterMM, Precision::Double, point).trimmed();
    t.rawNumber = num::Shown::of(counterMM, Precision::Double, point).leading();
    const double total = round(counterMM * u.rcorr, 2);
    t.log = dotted(total);
    // The start date as "March 7", made from the digits (the station sends
    // no year, and day 0 or 29 February must not fail).
    const QString day = QString::number(int(number(dayDigits)));
    const QString date = month.isEmpty() ? day : month % QLatin1Char(' ') % day;
    t.plain = num::text(total, Precision::Double, point);
    const QString amount = t.plain % QLatin1Char(' ') % u.runit;
    t.box = QLatin1String("The total accumulated rainfall since ") % since % QLatin1String(" on ") % date
            % QLatin1String(" is ") % amount;
    // The web text keeps the received digits, followed by two spaces: "07  March".
    t.web = amount % QLatin1String(" of rain since ") % since % QLatin1String(" on ") % dayDigits % QLatin1String("  ")
            % month;
    return t;
}

double shownSpeed(double ms, const UnitState& u)
{
    return round(ms * u.wcorr, 1);
}

QString speedText(double shown, const UnitState& u, QChar point)
{
    return num::text(shown, Precision::Double, point) % QLatin1Char(' ') % u.wunit;
}

const Compass* compassOf(double deg)
{
    static const Compass sectors[] = {
        {QLatin1String("N"), QLatin1String("North")},   {QLatin1String("NE"), QLatin1String("North East")},
        {QLatin1String("E"), QLatin1String("East")},    {QLatin1String("SE"), QLatin1String("South East")},
        {QLatin1String("S"), QLatin1String("South")},   {QLatin1String("SW"), QLatin1String("South West")},
        {QLatin1String("W"), QLatin1String("West")},    {QLatin1String("NW"), QLatin1String("North West")},
    };
    // North covers the wrap-around from above 337.5 to below 360.5 and from 0 to below 22.5; every
    // other sector is open at both ends.
    if ((deg > 337.5 && deg < 360.5) || (deg >= 0 && deg < 22.5))
        return &sectors[0];
    // The sector boundaries work out like this: 45 falls in i=1 (between 22.5 and 67.5), which is
    // NE. An exact boundary such as 67.5 fails both neighbours and returns null, as do negative
    // values and values of 360.5 or more.
    for (int i = 1; i < 8; ++i)
        if (deg > 22.5 + 45 * (i - 1) && deg < 67.5 + 45 * (i - 1))
            return &sectors[i];
    return nullptr;
}

QString labelledDirection(QLatin1String label, double degrees, QChar point)
{
    return label % num::text(degrees, Precision::Double, point) % Degree;
}

QString directionWithSector(double degrees, const QString& sector, QChar point)
{
    return num::text(degrees, Precision::Double, point) % Degree % QLatin1String(" (") % sector % QLatin1Char(')');
}

double computedChill(double T, double averageMS)
{
    // The speed is converted from m/s to km/h for the formula: at 0 °C with 2 m/s, V is 7.2,
    // V^0.16 is about 1.372, and C is about -2.5.
    const double V = averageMS * 3.6;
    const double v16 = std::pow(V, 0.16);
    const double C = 13.12 + 0.6215 * T - 11.37 * v16 + 0.3965 * T * v16;
    // The chill is never above the air temperature; warm or calm air gives T itself.
    return C > T ? T : C;
}

namespace {

ChillTexts makeChillTexts(double celsius, bool negative, const UnitState& u, bool windRecord, QChar point)
{
    ChillTexts out;
    out.native = celsius;
    QString s = negative ? QStringLiteral("-") : QStringLiteral("+");
    out.raw = s % magDot(celsius);
    out.rawNumber = signedDot(negative, celsius);
    double value = celsius;
    bool single = false;
    if (u.fahrenheit()) {
        value = ctof(celsius);
        // In °F the converted value supplies the sign and single precision, as in
        // shownTemperature.
        s = sign(value);
        single = true;
    }
    out.shown = s % text(value, single, point);
    out.box = out.shown % u.tunit;
    out.big = QLatin1String("Wind Chill ") % out.box;
    // A wind record adds three trailing spaces to the large line.
    if (windRecord)
        out.big += QLatin1String("   ");
    out.log = s % text(value, single, Dot);
    return out;
}

// What a quantity's texts are made from: its numbers, the station's sign
// or the wind record's mark, the unit's choice, factor and text, the large
// display's label and the separator. Most readings come back unchanged
// record after record.
struct TextsKey {
    // value and other hold the bit patterns of the inputs, and factor holds a unit correction's
    // bits. Equal bits mean an equal key, so -0.0 and 0.0 count as different keys.
    quint64 value = 0, other = 0, factor = 0;
    bool flag = false, fahrenheit = false;
    QString unit;
    QLatin1String label;
    char16_t point = 0;
    bool operator==(const TextsKey&) const = default;
};

template <class Texts, class Make>
Texts remembered(const TextsKey& key, unsigned kind, Make&& make)
{
    // One cache per Texts type and thread. The hash mixes only value, other and flag with the
    // kind, while a hit needs the whole key to be equal.
    thread_local RecentResults<TextsKey, Texts, 16> kept;
    return kept.get(key, recentBitsHash(key.value ^ (key.other * 31) ^ (quint64(key.flag) << 1), kind), make);
}

}  // namespace

TemperatureTexts temperatureTexts(double celsius, bool stationNegative, const UnitState& u, QLatin1String bigLabel,
                                  QChar point)
{
    // The unit text and the label are part of the key, so a change of units or label misses the
    // cache and the texts are built afresh.
    const TextsKey key{bitsOf(celsius), 0, 0, stationNegative, u.fahrenheit(), u.tunit, bigLabel, point.unicode()};
    return remembered<TemperatureTexts>(
        key, 0, [&] { return makeTemperatureTexts(celsius, stationNegative, u, bigLabel, point); });
}

HeatIndexTexts heatIndexTexts(double outdoorC, double humidity, const UnitState& u, QChar point)
{
    const TextsKey key{bitsOf(outdoorC), bitsOf(humidity), 0, false, u.fahrenheit(), u.tunit, {}, point.unicode()};
    return remembered<HeatIndexTexts>(key, 1, [&] { return makeHeatIndexTexts(outdoorC, humidity, u, point); });
}

PressureTexts pressureTexts(double hPa, const UnitState& u, QChar point)
{
    // bcorr is keyed because the box text depends on it; the °F choice does not matter for
    // pressure.
    const TextsKey key{bitsOf(hPa), 0, bitsOf(u.bcorr), false, false, u.bunit, {}, point.unicode()};
    return remembered<PressureTexts>(key, 2, [&] { return makePressureTexts(hPa, u, point); });
}

ChillTexts chillTexts(double celsius, bool negative, const UnitState& u, bool windRecord, QChar point)
{
    // windRecord goes into other because it changes the large line's trailing spaces.
    const TextsKey key{bitsOf(celsius), quint64(windRecord), 0, negative, u.fahrenheit(), u.tunit, {}, point.unicode()};
    return remembered<ChillTexts>(key, 3, [&] { return makeChillTexts(celsius, negative, u, windRecord, point); });
}

}  // namespace qtext
