/*
 * Builds the texts of the day boxes for temperature, humidity, rain rate, pressure and gust, each
 * paired with the number its text shows, and the raw texts of the extremes with "." as the point.
 * Each box function reads the locale's separator, packs every input of its text into a FormKey and
 * asks a per-thread cache of recent forms, handing it the matching make function as the builder.
 * The plain text functions return that form's text. Numbers print at the precision
 * records::precisionOf picks, and shown() derives the box number at that same precision so that
 * text and number agree.
 */
#include "records/DayForms.h"

#include "core/NumberText.h"
#include "core/RecentResults.h"
#include "core/ValueHelpers.h"
#include "records/ValuePrecision.h"

#include <algorithm>
#include <cmath>

namespace dayforms {
namespace {

using num::Precision;

const QString At = QStringLiteral(" at ");

// A value kept in single precision prints at that precision: 5.1, not
// 5.09999990463257.
QString number(double v, QChar point)
{
    return num::text(v, records::precisionOf(v), point);
}

QString dotNumber(double v)
{
    return num::text(v, records::precisionOf(v), QLatin1Char('.'));
}

double rounded(double v, int decimals)
{
    return num::roundHalfEven(v, decimals, Precision::Double);
}

// The number a value's text shows, at the precision number() prints it.
num::Shown shown(double v, bool negative, QChar point)
{
    // Works on the magnitude, as the texts print it, and puts the sign back only on a nonzero
    // number, so a negative value that prints as 0 gives 0 and not -0.
    const double m = std::fabs(v);
    const double printed = num::shownValue(m, records::precisionOf(m));
    return {negative && printed != 0 ? -printed : printed, point};
}

BoxForm makeTemperature(double celsius, const QString& time, const UnitState& u, QChar point)
{
    const double value = u.fahrenheit() ? double(helpers::ctof(celsius)) : celsius;
    // Written as !(value >= 0), so a NaN value counts as negative and takes the "-" sign.
    const bool negative = !(value >= 0);
    const QString sign = negative ? QStringLiteral("-") : QStringLiteral("+");
    return {sign + number(std::fabs(value), point) + u.tunit + At + time, shown(value, negative, point)};
}

BoxForm makeHumidity(double percent, const QString& time, QChar point)
{
    return {number(percent, point) + QStringLiteral(" %") + At + time, shown(percent, percent < 0, point)};
}

BoxForm makeRainRate(double mmPerHour, const QString& time, const UnitState& u, QChar point)
{
    // Rounds half to even in the display unit before the test. With a factor of 1, a rate of 0.004
    // mm/hour gives 0.00, so the box reads " nil" with an empty number.
    const double r = rounded(mmPerHour * u.rcorr, 2);
    if (r == 0)
        return {QStringLiteral(" nil"), {}};
    return {number(r, point) + QLatin1Char(' ') + u.runit + QStringLiteral("/hour") + At + time, shown(r, r < 0, point)};
}

BoxForm makePressure(double hpa, const QString& time, const UnitState& u, QChar point)
{
    const double b = rounded(hpa * u.bcorr, 2);
    return {number(b, point) + QLatin1Char(' ') + u.bunit + At + time, shown(b, b < 0, point)};
}

BoxForm makeGust(double ms, const QString& direction, const QString& time, const UnitState& u, QChar point)
{
    // The Calm threshold is judged on the converted, one-decimal value. With a factor of 1, 0.16
    // m/s rounds to 0.2 and shows, while 0.12 rounds to 0.1 and reads Calm.
    const double w = rounded(ms * u.wcorr, 1);
    if (w < 0.2)
        return {QStringLiteral("Calm"), {}};
    return {number(w, point) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction + At + time,
            shown(w, false, point)};
}

// What a box form is made from: the value, the unit's factor (or the °F
// choice) and text, the time, the gust's direction and the separator.
enum class FormKind : unsigned { Temperature, Humidity, RainRate, Pressure, Gust };

// Holds every input a form is made from, so equal keys make equal forms. Doubles are kept as their
// bit patterns, so 0 and -0 are told apart. For a temperature, the factor slot holds the °F
// choice.
struct FormKey {
    FormKind kind = FormKind::Temperature;
    quint64 value = 0;
    quint64 factor = 0;
    QString unit, time, direction;
    char16_t point = 0;
    bool operator==(const FormKey&) const = default;
};

// The box forms of the last values: most boxes show the same extreme block
// after block.
template <class Make>
BoxForm remembered(FormKey key, double value, Make&& make)
{
    // One cache per thread, so threads never share forms; the hash mixes the value with the form's
    // kind.
    thread_local RecentResults<FormKey, BoxForm> forms;
    return forms.get(key, recentHash(value, unsigned(key.kind)), make);
}

}  // namespace

BoxForm temperatureBox(double celsius, const QString& time, const UnitState& u)
{
    const QChar point = num::localePoint();
    // The decimal point is read on each call and is part of the key, so a change of the locale's
    // separator gives new texts.
    return remembered({FormKind::Temperature, bitsOf(celsius), quint64(u.fahrenheit()), u.tunit, time, {}, point.unicode()},
                      celsius, [&] { return makeTemperature(celsius, time, u, point); });
}

BoxForm humidityBox(double percent, const QString& time)
{
    const QChar point = num::localePoint();
    return remembered({FormKind::Humidity, bitsOf(percent), 0, {}, time, {}, point.unicode()}, percent,
                      [&] { return makeHumidity(percent, time, point); });
}

BoxForm rainRateBox(double mmPerHour, const QString& time, const UnitState& u)
{
    const QChar point = num::localePoint();
    return remembered({FormKind::RainRate, bitsOf(mmPerHour), bitsOf(u.rcorr), u.runit, time, {}, point.unicode()},
                      mmPerHour, [&] { return makeRainRate(mmPerHour, time, u, point); });
}

BoxForm pressureBox(double hpa, const QString& time, const UnitState& u)
{
    const QChar point = num::localePoint();
    return remembered({FormKind::Pressure, bitsOf(hpa), bitsOf(u.bcorr), u.bunit, time, {}, point.unicode()}, hpa,
                      [&] { return makePressure(hpa, time, u, point); });
}

BoxForm gustBox(double ms, const QString& direction, const QString& time, const UnitState& u)
{
    const QChar point = num::localePoint();
    return remembered({FormKind::Gust, bitsOf(ms), bitsOf(u.wcorr), u.wunit, time, direction, point.unicode()}, ms,
                      [&] { return makeGust(ms, direction, time, u, point); });
}

QString temperature(double celsius, const QString& time, const UnitState& u)
{
    return temperatureBox(celsius, time, u).text;
}

QString humidity(double percent, const QString& time)
{
    return humidityBox(percent, time).text;
}

QString rainRate(double mmPerHour, const QString& time, const UnitState& u)
{
    return rainRateBox(mmPerHour, time, u).text;
}

QString pressure(double hpa, const QString& time, const UnitState& u)
{
    return pressureBox(hpa, time, u).text;
}

QString gust(double ms, const QString& direction, const QString& time, const UnitState& u)
{
    return gustBox(ms, direction, time, u).text;
}

double rainTotalValue(double mm, const UnitState& u)
{
    // A zero total is returned as 0 without rounding.
    return mm == 0 ? 0.0 : rounded(mm * u.rcorr, 2);
}

QString rainTotal(double mm, const UnitState& u)
{
    return number(rainTotalValue(mm, u), num::localePoint()) + QLatin1Char(' ') + u.runit;
}

QString rawSigned(double value)
{
    thread_local RecentResults<quint64, QString, 16> texts;
    // Keeps the last 16 texts by the value's bits. -0 is not below 0, so it prints "+0".
    return texts.get(bitsOf(value), recentHash(value, 0), [value] {
        return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + dotNumber(std::fabs(value));
    });
}

QString rawPlain(double value)
{
    return dotNumber(value);
}

double rawValue(double value)
{
    // The digits rawPlain prints, as a reader of that text gets them.
    return num::shownValue(value, records::precisionOf(value));
}

QString rawGust(double ms)
{
    // Judged on the station value in m/s, whereas gust() judges the converted, rounded value.
    return ms < 0.2 ? QStringLiteral("0") : dotNumber(ms);
}

double rawGustValue(double ms)
{
    return ms < 0.2 ? 0.0 : rawValue(ms);
}

QString minuteOf(const QString& logtime)
{
    // Takes the first five characters and trims them: "14:35:07" gives "14:35", and " 9:05:00"
    // gives "9:05".
    return QStringView(logtime).left(5).trimmed().toString();
}

}  // namespace dayforms
