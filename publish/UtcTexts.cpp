#include "publish/UtcTexts.h"

#include "platform/DateText.h"

namespace publish {
namespace {

QString two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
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
