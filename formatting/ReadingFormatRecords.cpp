// The formatting module: the day records' boxes, the station-unit texts of
// the day's extremes and the texts of rain today.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "formatting/ReadingFormat.h"
#include "formatting/ReadingFormatParts.h"

#include <cmath>

namespace fmt {

using namespace parts;
using qty::ExtremeKind;
using qty::ShownExtreme;
using qty::Shows;

num::Precision precisionOf(double v)
{
    return double(float(v)) == v ? num::Precision::Single : num::Precision::Double;
}

namespace {

const QString At = QStringLiteral(" at ");

// A value kept in single precision prints at that precision: 5.1, not
// 5.09999990463257.
QString number(double v, QChar point)
{
    return num::text(v, precisionOf(v), point);
}

// Half-even rounding carried out at double precision.
double rounded(double v, int decimals)
{
    return num::roundHalfEven(v, decimals, num::Precision::Double);
}

// What a box shows of its extreme: the number in the unit shown (0 for
// " nil" and "Calm") and the text.
struct Form {
    double shown = 0;
    bool negative = false;
    QString text;
};

Form valueForm(const ShownExtreme& e, QChar point)
{
    const UnitState& u = e.units;
    switch (e.kind) {
    case ExtremeKind::Temperature: {
        const double value = u.fahrenheit() ? double(helpers::ctof(e.value)) : e.value;
        // Written as a negated >= so a NaN value also counts as negative and prints "-".
        const bool negative = !(value >= 0);
        return {value, negative,
                (negative ? QStringLiteral("-") : QStringLiteral("+")) % number(std::fabs(value), point) % u.tunit % At
                    % e.time};
    }
    case ExtremeKind::Humidity:
        return {e.value, e.value < 0, number(e.value, point) % QLatin1String(" %") % At % e.time};
    case ExtremeKind::RainRate: {
        // The rate is scaled into the shown unit and rounded to two decimals before the zero test,
        // so anything that rounds to 0.00 shows " nil".
        const double r = rounded(e.value * u.rcorr, 2);
        if (r == 0)
            return {0, false, QStringLiteral(" nil")};
        return {r, r < 0, number(r, point) % QLatin1Char(' ') % u.runit % QLatin1String("/hour") % At % e.time};
    }
    case ExtremeKind::Pressure: {
        const double b = rounded(e.value * u.bcorr, 2);
        return {b, b < 0, number(b, point) % QLatin1Char(' ') % u.bunit % At % e.time};
    }
    case ExtremeKind::Gust: {
        // The test runs on the rounded speed in the shown unit: 0.14 rounds to 0.1 and shows
        // "Calm".
        const double w = rounded(e.value * u.wcorr, 1);
        if (w < 0.2)
            return {0, false, QStringLiteral("Calm")};
        return {w, false,
                number(w, point) % QLatin1Char(' ') % u.wunit % QLatin1String(", ") % e.direction % At % e.time};
    }
    case ExtremeKind::RainTotal: {
        // The rain total's text carries no time phrase.
        const double r = rainTotalValue(e.value, u);
        return {r, r < 0, number(r, point) % QLatin1Char(' ') % u.runit};
    }
    }
    return {};
}

}  // namespace

// Zero returns before any scaling, so 0 mm stays exactly 0 in any unit.
double rainTotalValue(double mm, const UnitState& u)
{
    return mm == 0 ? 0.0 : rounded(mm * u.rcorr, 2);
}

QString extreme(const ShownExtreme& e)
{
    // In the no-data states, rain boxes show " -- " where the other boxes show a sentence.
    const bool rain = e.kind == ExtremeKind::RainTotal;
    switch (e.shows) {
    case Shows::Nothing: return QString();
    case Shows::NoValidData: return QStringLiteral("- No Valid Data -");
    case Shows::NoDataAvailable: return rain ? QStringLiteral(" -- ") : QStringLiteral("- No Data Available -");
    case Shows::NoDataYet: return rain ? QStringLiteral(" -- ") : QStringLiteral("- No data available yet -");
    case Shows::Value: break;
    }
    return valueForm(e, localePoint()).text;
}

// The magnitude is rounded to the digits its text prints, and the sign is then put back unless the
// printed value is 0. This keeps -0 out of the export.
double extremeNumber(const ShownExtreme& e)
{
    if (e.shows != Shows::Value)
        return 0;
    const Form f = valueForm(e, localePoint());
    const double m = std::fabs(f.shown);
    const double printed = num::shownValue(m, precisionOf(m));
    return f.negative && printed != 0 ? -printed : printed;
}

QString extremeDirection(double degrees)
{
    // Degrees at single precision, followed by the degree sign.
    return num::display(degrees, num::Precision::Single) + QStringLiteral("\u00B0");
}

QString stationExtreme(std::optional<double> v, StationForm f)
{
    if (!v)
        return QString();
    const double x = *v;
    switch (f) {
    // Zero and positive values both take "+".
    case StationForm::Signed: return (x < 0 ? QStringLiteral("-") : QStringLiteral("+")) % number(std::fabs(x), Dot);
    case StationForm::Plain: return number(x, Dot);
    case StationForm::Gust: return x < 0.2 ? QStringLiteral("0") : number(x, Dot);
    }
    return QString();
}

double stationValue(double v)
{
    return num::shownValue(v, precisionOf(v));
}

std::optional<double> stationExtremeNumber(std::optional<double> v, StationForm f)
{
    if (!v)
        return std::nullopt;
    // Mirrors stationExtreme's Gust form: below 0.2 m/s the number is 0, not the speed.
    if (f == StationForm::Gust && *v < 0.2)
        return 0.0;
    return stationValue(*v);
}

// Export gives the number in the shown unit with "."; Raw gives the millimetres as kept, with ".";
// every other purpose gives the box's text with the locale's separator.
QString rainToday(const ShownExtreme& e, Purpose p)
{
    if (e.shows != Shows::Value)
        return QString();
    switch (p) {
    case Purpose::Export: return num::dot(rainTotalValue(e.value, e.units));
    case Purpose::Raw: return number(e.value, Dot);
    default: return extreme(e);
    }
}

QString rainSinceChangeover(const ShownExtreme& total, const QString& phrase)
{
    if (total.shows != Shows::Value)
        return QString();
    // The phrase is joined with no added spaces, so it must carry its own.
    return QLatin1String("Rainfall Since") % phrase % extreme(total);
}

}  // namespace fmt
