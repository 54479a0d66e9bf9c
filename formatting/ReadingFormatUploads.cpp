// The formatting module: the weather networks' query values and the APRS
// packet's weather fields, "." whatever the locale.
#include "formatting/ReadingFormat.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"

#include <cmath>

namespace fmt {
namespace {

constexpr double kInchesPerMm = 0.0393700787401575;

QString padded(long long v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// Left-pads text shorter than three characters with zeros ("5" gives "005"); longer text is left
// as it is.
QString padded3(const QString& text)
{
    return text.size() < 3 ? QString(3 - text.size(), QLatin1Char('0')) + text : text;
}

// Floors rather than rounds, so 7.9 gives "7".
QString wholeText(double v)
{
    return num::dot(std::floor(v));
}

}  // namespace

QString queryWindDirection(double degrees)
{
    return padded3(wholeText(degrees));
}

QString queryWindSpeed(double metresPerSecond)
{
    return padded3(wholeText(metresPerSecond * mph));
}

// Uses the same floor as queryWindSpeed, so this is true exactly when that text reads "000".
bool queryWindIsZero(double metresPerSecond)
{
    return std::floor(metresPerSecond * mph) == 0;
}

QString queryGust(double mphPeak)
{
    // The peak is written as given, then padded: 7 gives "007", while "12.5" is already long
    // enough.
    return padded3(num::dot(mphPeak));
}

QString queryFahrenheit(double celsius)
{
    return num::dot(num::roundHalfEven(celsius * 9 / 5 + 32, 1));
}

QString queryInchesOfMercury(double hectopascals)
{
    return num::dot(num::roundHalfEven(hectopascals * inHgPerHpa, 2));
}

QString queryDewPoint(double celsius)
{
    return num::dot(helpers::ctof(celsius), num::Precision::Single);
}

QString queryHumidity(ConsoleDigits d, bool fullScale)
{
    return fullScale ? QStringLiteral("100") : digits(d).trimmed();
}

QString queryRain(std::optional<float> inches)
{
    return inches ? num::dot(*inches, num::Precision::Single) : QStringLiteral("0.00");
}

QString aprsWindDirection(ConsoleDigits d)
{
    // The digits are trimmed, then left-padded with zeros to three characters.
    return digits(d).trimmed().rightJustified(3, QLatin1Char('0'));
}

QString aprsWind(double metresPerSecond)
{
    const double v = std::floor(metresPerSecond * mph);
    return padded(std::isfinite(v) && v > 0 ? (long long)v : 0, 3);
}

QString aprsTemperature(double celsius)
{
    // In tenths of a degree, so the whole Fahrenheit value is exact:
    // F = (9 * tenths + 1600) / 50, taken to the next lower whole number.
    long long tenths = std::llround(std::fabs(celsius) * 10);
    // The magnitude is rounded first and the sign applied after, so -0.05 and 0.05 round alike.
    if (celsius < 0)
        tenths = -tenths;
    const long long n = 9 * tenths + 1600;
    long long f = n / 50;
    // C++ integer division truncates toward zero, so an inexact negative result steps down once:
    // -20.1 °C gives n = -209, then -4, then -5.
    if (n % 50 != 0 && n < 0)
        --f;
    if (f >= 0)
        return QStringLiteral("t") + padded(f, 3);
    // Negative values keep two digits after "t-": -20 °C gives f = -4 and "t-04".
    return QStringLiteral("t-") + padded(-f, 3).right(2);
}

QString aprsRainSinceMidnight(double mm)
{
    // Hundredths of an inch, rounded half to even: 25.4 mm gives 100 and "P100". Values that are
    // not finite, or not above zero, give "P000", and the field caps at "P999".
    const double hundredths = num::roundHalfEven(mm * kInchesPerMm * 100, 0);
    if (!std::isfinite(hundredths) || hundredths <= 0)
        return QStringLiteral("P000");
    if (hundredths >= 1000)
        return QStringLiteral("P999");
    return QStringLiteral("P") + padded((long long)hundredths, 3);
}

QString aprsPressure(double wholeHpa)
{
    // Whole hPa are padded to four digits, then a trailing 0 is added as the tenths: 1013 gives
    // "b10130".
    return QStringLiteral("b") + padded(wholeHpa > 0 ? (long long)wholeHpa : 0, 4) + QLatin1Char('0');
}

QString aprsHumidity(double percent)
{
    // The field has two digits, so 100 % is written as "h00".
    if (percent >= 100)
        return QStringLiteral("h00");
    return QStringLiteral("h") + padded(percent > 0 ? (long long)percent : 0, 2);
}

}  // namespace fmt
