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
    const QChar clock[8] = {QLatin1Char(char('0' + t.hour() / 10)),   QLatin1Char(char('0' + t.hour() % 10)),
                            QLatin1Char(':'),
                            QLatin1Char(char('0' + t.minute() / 10)), QLatin1Char(char('0' + t.minute() % 10)),
                            QLatin1Char(':'),
                            QLatin1Char(char('0' + t.second() / 10)), QLatin1Char(char('0' + t.second() % 10))};
    const QString time(clock, 8);
    const QString month = platform::monthName(d.month());
    // The date's texts change once a day: they are kept with the date and
    // month name they were made from.
    struct Kept {
        QDate date;
        QString month, wuDate, webDate, rawDate;
    };
    thread_local Kept kept;
    if (kept.date != d || kept.month != month || !kept.date.isValid()) {
        const QString year = QString::number(d.year());
        kept.wuDate = year + QLatin1Char('-') + two(d.month()) + QLatin1Char('-') + two(d.day()) + QLatin1Char(' ');
        kept.webDate = two(d.day()) + QLatin1Char(' ') + month + QLatin1Char(' ') + year;
        kept.rawDate = month + QLatin1Char(' ') + two(d.day());
        kept.date = d;
        kept.month = month;
    }
    out.wudateutc = kept.wuDate + time;
    out.webutctime = time;
    out.webutcdate = kept.webDate;
    out.rawUTCTime = time + QStringLiteral(" UTC");
    out.rawUTCDate = kept.rawDate;
}

}  // namespace publish
