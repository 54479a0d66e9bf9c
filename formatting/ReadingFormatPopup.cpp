// The formatting module: the unit pop-up's lines, the locale's separator.
#include "formatting/ReadingFormat.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"

namespace fmt {
namespace {

// Separates the pop-up's lines.
const QString CrLf = QStringLiteral("\r\n");

// Rounds half to even at the given decimals before writing with the locale's separator.
QString rounded(double value, int decimals)
{
    return num::display(num::roundHalfEven(value, decimals));
}

}  // namespace

// The °F line is always at single precision, whatever single says. The gap comes before both
// degree signs.
QString popupTemperature(double celsius, bool single, const QString& gap)
{
    return num::display(celsius, single ? num::Precision::Single : num::Precision::Double) + gap
           + QStringLiteral("°C") + CrLf + num::display(helpers::ctof(celsius), num::Precision::Single) + gap
           + QStringLiteral("°F");
}

// The m/s line is unrounded. The others are rounded to one decimal: 10 m/s gives 36 km/h, 22.4 MPH
// (22.3693) and 19.7 Knots (19.6936).
QString popupWind(double v)
{
    return num::display(v) + QStringLiteral(" m/s") + CrLf + rounded(v * kmh, 1) + QStringLiteral(" km/h") + CrLf
           + rounded(v * mph, 1) + QStringLiteral(" MPH") + CrLf + rounded(v * knots, 1) + QStringLiteral(" Knots");
}

// The mB and hPa lines are the same number. For example, 1013.25 gives 29.92 In.Hg (29.9200…).
QString popupPressure(double v, bool shortInches)
{
    return num::display(v) + QStringLiteral(" mB") + CrLf + num::display(v) + QStringLiteral(" hPa") + CrLf
           + rounded(v * inHgPerHpa, 2) + (shortInches ? QStringLiteral(" In.") : QStringLiteral(" In.Hg"));
}

QString popupRainRate(double v)
{
    return num::display(v) + QStringLiteral(" mm/hr") + CrLf + rounded(v * inchesPerMm, 2) + QStringLiteral(" In/Hr")
           + CrLf;
}

QString popupRain(double v)
{
    return num::display(v) + QStringLiteral(" mm") + CrLf + rounded(v * inchesPerMm, 2) + QStringLiteral(" In") + CrLf;
}

}  // namespace fmt
