#include "platform/DateText.h"

#include "platform/CodePage.h"
#include "platform/WallClock.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {
namespace {

// The patterns of the general date-time text in one locale.
struct Patterns {
    QLocale locale;
    QString shortDate;  // four-digit year
    QString longTime;   // without a time-zone name
    QString general;    // both, with a blank between
};

Patterns makePatterns(const QLocale& locale)
{
    Patterns p;
    p.locale = locale;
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
    thread_local Patterns kept = makePatterns(QLocale());
    if (kept.locale != QLocale())
        kept = makePatterns(QLocale());
    return kept;
}

const Patterns& cPatterns()
{
    static const Patterns c = makePatterns(QLocale::c());
    return c;
}

QDateTime parseGeneral(const Patterns& p, const QString& t)
{
    QDateTime dt = readWallClock(p.locale, t, p.general);
    if (!dt.isValid())
        dt = wallClock(p.locale.toDate(t, p.shortDate), QTime(0, 0));
    return dt;
}

// A date and time text written by two patterns, joined by a blank; without
// a time pattern the date alone.
struct DateTimeText {
    QString datePattern, timePattern;

    QString in(const QLocale& l, const QDateTime& dt) const
    {
        const QString date = l.toString(dt.date(), datePattern);
        return timePattern.isEmpty() ? date : date + QLatin1Char(' ') + l.toString(dt.time(), timePattern);
    }

    // True when the locale's text can stand in a file: the code page holds
    // it and it reads back as dt's date and second (as wall-clock fields,
    // whatever dt's zone).
    bool keptInFile(const QLocale& l, const QDateTime& dt) const
    {
        const QString date = l.toString(dt.date(), datePattern);
        if (!codePage().holds(date) || l.toDate(date, datePattern) != dt.date())
            return false;
        if (timePattern.isEmpty())
            return true;
        const QString time = l.toString(dt.time(), timePattern);
        const QTime second(dt.time().hour(), dt.time().minute(), dt.time().second());
        return codePage().holds(time) && l.toTime(time, timePattern) == second;
    }
};

const QString StampPattern = QStringLiteral("dd MMM yyyy HH:mm:ss");
const DateTimeText Stamp{QStringLiteral("dd MMM yyyy"), QStringLiteral("HH:mm:ss")};

}  // namespace

QString generalDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const bool dateAlone = dt.time() == QTime(0, 0);
    const Patterns& p = patterns();
    const DateTimeText local{p.shortDate, dateAlone ? QString() : p.longTime};
    if (local.keptInFile(p.locale, dt))
        return local.in(p.locale, dt);
    return cGeneralDateText(dt);
}

QString cGeneralDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const Patterns& c = cPatterns();
    return DateTimeText{c.shortDate, dt.time() == QTime(0, 0) ? QString() : c.longTime}.in(c.locale, dt);
}

QDateTime parseGeneralDate(const QString& text)
{
    const QString t = text.trimmed();
    const QDateTime dt = parseGeneral(patterns(), t);
    return dt.isValid() ? dt : parseGeneral(cPatterns(), t);
}

QString fileStamp(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QLocale l;
    return Stamp.in(Stamp.keptInFile(l, dt) ? l : QLocale::c(), dt);
}

QDateTime parseFileStamp(const QString& text)
{
    const QString t = text.trimmed();
    const QDateTime dt = readWallClock(QLocale(), t, StampPattern);
    return dt.isValid() ? dt : readWallClock(QLocale::c(), t, StampPattern);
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

QString fileMonthName(int month)
{
    const QString name = monthName(month);
    return codePage().holds(name) ? name : QLocale::c().monthName(month, QLocale::LongFormat);
}

int monthOfName(const QString& name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return 0;
    const QLocale locale;
    const QLocale c = QLocale::c();
    for (int m = 1; m <= 12; ++m) {
        if (t.compare(locale.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0
            || t.compare(locale.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
            return m;
    }
    // The C locale's names, where fileMonthName writes them.
    for (int m = 1; m <= 12; ++m) {
        if (fileMonthName(m) != monthName(m)
            && (t.compare(c.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0
                || t.compare(c.monthName(m, QLocale::ShortFormat), Qt::CaseInsensitive) == 0))
            return m;
    }
    return 0;
}

}  // namespace platform
