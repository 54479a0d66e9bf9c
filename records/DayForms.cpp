#include "records/DayForms.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"
#include "records/ValuePrecision.h"

#include <cmath>

namespace dayforms {
namespace {

using num::Precision;

const QString At = QStringLiteral(" at ");

// A value kept in single precision prints at that precision: 5.1, not
// 5.09999990463257.
QString number(double v)
{
    return num::display(v, records::precisionOf(v));
}

QString dotNumber(double v)
{
    return num::dot(v, records::precisionOf(v));
}

bool fahrenheit(const UnitState& u)
{
    return u.fTempF == QLatin1String("True");
}

}  // namespace

QString temperature(double celsius, const QString& time, const UnitState& u)
{
    const double shown = fahrenheit(u) ? double(helpers::ctof(celsius)) : celsius;
    const QString sign = shown >= 0 ? QStringLiteral("+") : QStringLiteral("-");
    return sign + number(std::fabs(shown)) + u.tunit + At + time;
}

QString humidity(double percent, const QString& time)
{
    return number(percent) + QStringLiteral(" %") + At + time;
}

QString rainRate(double mmPerHour, const QString& time, const UnitState& u)
{
    const double r = num::roundHalfEven(mmPerHour * u.rcorr, 2);
    if (r == 0)
        return QStringLiteral(" nil");
    return number(r) + QLatin1Char(' ') + u.runit + QStringLiteral("/hour") + At + time;
}

QString pressure(double hpa, const QString& time, const UnitState& u)
{
    const double p = num::roundHalfEven(hpa * u.bcorr, 2);
    return number(p) + QLatin1Char(' ') + u.bunit + At + time;
}

QString gust(double ms, const QString& direction, const QString& time, const UnitState& u)
{
    const double w = num::roundHalfEven(ms * u.wcorr, 1);
    if (w < 0.2)
        return QStringLiteral("Calm");
    return number(w) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction + At + time;
}

double rainTotalValue(double mm, const UnitState& u)
{
    return mm == 0 ? 0.0 : num::roundHalfEven(mm * u.rcorr, 2);
}

QString rainTotal(double mm, const UnitState& u)
{
    return number(rainTotalValue(mm, u)) + QLatin1Char(' ') + u.runit;
}

QString rawSigned(double value)
{
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + dotNumber(std::fabs(value));
}

QString rawPlain(double value)
{
    return dotNumber(value);
}

QString rawGust(double ms)
{
    return ms < 0.2 ? QStringLiteral("0") : dotNumber(ms);
}

QString minuteOf(const QString& logtime)
{
    return logtime.left(5).trimmed();
}

}  // namespace dayforms
