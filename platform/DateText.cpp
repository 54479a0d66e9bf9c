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

// The general date-time text of dt by the locale's patterns: the date alone
// at 00:00:00.
QString generalText(const Patterns& p, const QDateTime& dt)
{
    const QString date = p.locale.toString(dt.date(), p.shortDate);
    if (dt.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + p.locale.toString(dt.time(), p.longTime);
}

const QString StampPattern = QStringLiteral("dd MMM yyyy HH:mm:ss");

// The stamp of dt in the locale's words.
QString stampText(const QLocale& l, const QDateTime& dt)
{
    return l.toString(dt.date(), QStringLiteral("dd MMM yyyy")) + QLatin1Char(' ')
           + l.toString(dt.time(), QStringLiteral("HH:mm:ss"));
}

// True when the locale's text of dt can stand in a file: the code page holds
// it and its reader gives back the wall-clock time it shows (dt's date and
// second, whatever dt's zone).
bool keptInFile(const QString& text, const QDateTime& dt, QDateTime (*read)(const QString&))
{
    const QTime t = dt.time();
    return codePage().holds(text) && read(text) == wallClock(dt.date(), QTime(t.hour(), t.minute(), t.second()));
}

}  // namespace

QString generalDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QString text = generalText(patterns(), dt);
    return keptInFile(text, dt, parseGeneralDate) ? text : cGeneralDateText(dt);
}

QString cGeneralDateText(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    return generalText(cPatterns(), dt);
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
    const QString text = stampText(QLocale(), dt);
    return keptInFile(text, dt, parseFileStamp) ? text : stampText(QLocale::c(), dt);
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
