/*
 * Derives one locale's general date-time patterns and writes and reads texts by them. datePatterns
 * is built first; generalText writes by it, readGeneral tries the whole pattern and then the date
 * alone at midnight, and readGeneralExactly keeps only a reading that writes back the same text.
 */
#include "platform/DatePatterns.h"

#include "platform/WallClock.h"

#include <QRegularExpression>

namespace platform {

DatePatterns datePatterns(const QLocale& locale)
{
    DatePatterns p;
    p.locale = locale;
    p.shortDate = locale.dateFormat(QLocale::ShortFormat);
    // Checked first because replacing inside a pattern that already has "yyyy" would double it;
    // "M/d/yy" becomes "M/d/yyyy".
    if (!p.shortDate.contains(QLatin1String("yyyy")))
        p.shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    p.longTime = locale.timeFormat(QLocale::LongFormat);
    // No time-zone name: the program's texts never carry one.
    static const QRegularExpression zoneName(QStringLiteral("\\s*\\bt+\\b"));
    p.longTime.remove(zoneName);
    p.longTime = p.longTime.trimmed();
    p.general = p.shortDate + QLatin1Char(' ') + p.longTime;
    return p;
}

QString generalText(const DatePatterns& p, const QDateTime& dt)
{
    const QString date = p.locale.toString(dt.date(), p.shortDate);
    // Midnight writes the date alone, which readGeneral's date-only fallback reads back as 00:00.
    if (dt.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + p.locale.toString(dt.time(), p.longTime);
}

QDateTime readGeneral(const DatePatterns& p, const QString& text)
{
    QDateTime dt = readWallClock(p.locale, text, p.general);
    if (!dt.isValid())
        dt = wallClock(p.locale.toDate(text, p.shortDate), QTime(0, 0));
    return dt;
}

QDateTime readGeneralExactly(const DatePatterns& p, const QString& text)
{
    const QDateTime dt = readGeneral(p, text);
    return dt.isValid() && generalText(p, dt) == text ? dt : QDateTime();
}

}  // namespace platform
