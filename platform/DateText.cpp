#include "platform/DateText.h"

#include "platform/WallClock.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {
namespace {

// The locale's patterns for the general date-time text.
struct Patterns {
    QLocale locale;
    QString shortDate;  // four-digit year
    QString longTime;   // without a time-zone name
    QString general;    // both, with a blank between
};

Patterns makePatterns()
{
    Patterns p;
    p.shortDate = p.locale.dateFormat(QLocale::ShortFormat);
    if (!p.shortDate.contains(QLatin1String("yyyy")))
        p.shortDate.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    p.longTime = p.locale.timeFormat(QLocale::LongFormat);
    // No time-zone name: the program's texts never carry one.
    const QRegularExpression zoneName(QStringLiteral("\\s*\\bt+\\b"));
    p.longTime.remove(zoneName);
    p.longTime = p.longTime.trimmed();
    p.general = p.shortDate + QLatin1Char(' ') + p.longTime;
    return p;
}

// The patterns of the locale in use, worked out again only when it changes.
const Patterns& patterns()
{
    thread_local Patterns kept = makePatterns();
    if (kept.locale != QLocale())
        kept = makePatterns();
    return kept;
}

}  // namespace

QString generalDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const Patterns& p = patterns();
    const QString date = p.locale.toString(dt.date(), p.shortDate);
    if (dt.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + p.locale.toString(dt.time(), p.longTime);
}

QDateTime parseGeneralDate(const QString& text)
{
    const Patterns& p = patterns();
    const QString t = text.trimmed();
    QDateTime dt = readWallClock(p.locale, t, p.general);
    if (!dt.isValid())
        dt = wallClock(p.locale.toDate(t, p.shortDate), QTime(0, 0));
    return dt;
}

QString formatDate(const QDateTime& dt, const QString& pattern)
{
    return QLocale().toString(dt, pattern);
}

QString monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QLocale().monthName(month, QLocale::LongFormat);
}

}  // namespace platform
