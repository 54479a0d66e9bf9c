#include "publish/UtcTexts.h"

#include "platform/DateText.h"

namespace publish {
namespace {

// Made on every block: two digits without a format pass.
QString two(int v)
{
    if (v < 0 || v > 99)
        return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    const QChar digits[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
    return QString(digits, 2);
}

}  // namespace

void MakeUTCStrings(bool fullystarted, const QDateTime& dtvar, UtcTexts& out)
{
    if (!fullystarted || !dtvar.isValid())
        return;
    const QDateTime utc = dtvar.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    // Digits are written as ASCII whatever the locale; only the month name is the locale's.
    const QString time = two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
    const QString month = platform::monthName(d.month());
    const QString year = QString::number(d.year());
    out.wudateutc = year + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) + QLatin1Char(' ') + time;
    out.webutctime = time;
    out.webutcdate = two(d.day()) + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
    out.rawUTCTime = time + QStringLiteral(" UTC");
    out.rawUTCDate = month + QLatin1Char(' ') + two(d.day());
}

}  // namespace publish
