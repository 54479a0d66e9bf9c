#include "platform/DateText.h"

#include "platform/CodePage.h"
#include "platform/DatePatterns.h"
#include "platform/LanguageForms.h"
#include "platform/WallClock.h"

#include <QLocale>

namespace platform {
namespace {

// The patterns of the locale in use, worked out again only when it changes.
const DatePatterns& patterns()
{
    thread_local DatePatterns kept = datePatterns(QLocale());
    if (kept.locale != QLocale())
        kept = datePatterns(QLocale());
    return kept;
}

const DatePatterns& cPatterns()
{
    static const DatePatterns c = datePatterns(QLocale::c());
    return c;
}

// The stamp of dt in the locale's words.
QString stampText(const QLocale& l, const QDateTime& dt)
{
    return l.toString(dt.date(), QStringLiteral("dd MMM yyyy")) + QLatin1Char(' ')
           + l.toString(dt.time(), QStringLiteral("HH:mm:ss"));
}

// A number of minDigits to maxDigits decimal digits (of any script); -1
// otherwise.
int digits(QStringView t, int minDigits, int maxDigits)
{
    if (t.size() < minDigits || t.size() > maxDigits)
        return -1;
    int n = 0;
    for (const QChar c : t) {
        const int d = c.digitValue();
        if (d < 0)
            return -1;
        n = n * 10 + d;
    }
    return n;
}

// "HH:mm:ss"; invalid otherwise.
QTime stampTime(QStringView t)
{
    if (t.size() != 8 || t[2] != QLatin1Char(':') || t[5] != QLatin1Char(':'))
        return {};
    return QTime(digits(t.sliced(0, 2), 2, 2), digits(t.sliced(3, 2), 2, 2), digits(t.sliced(6, 2), 2, 2));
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
    if (t.isEmpty())
        return {};
    // A text as a locale writes it, this computer's first, then the C
    // locale's, then another language's: "10/2/2026" is 2 October where
    // English wrote it, though French reads it (as 10 February) by its
    // "dd/MM/yyyy".
    for (const DatePatterns* p : {&patterns(), &cPatterns()})
        if (const QDateTime dt = readGeneralExactly(*p, t); dt.isValid())
            return dt;
    if (const QDateTime dt = readOtherLanguageDate(t); dt.isValid())
        return dt;
    // Then as this computer's or the C locale's patterns read it.
    const QDateTime dt = readGeneral(patterns(), t);
    return dt.isValid() ? dt : readGeneral(cPatterns(), t);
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
    // "dd MMM yyyy HH:mm:ss": the month's abbreviation may hold a blank
    // (Vietnamese "thg 10").
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    if (parts.size() < 4)
        return {};
    const int day = digits(parts.first(), 1, 2);
    const int year = digits(parts[parts.size() - 2], 4, 4);
    const int month = monthOfName(parts.mid(1, parts.size() - 3).join(QLatin1Char(' ')));
    if (day < 1 || year < 0 || month == 0)
        return {};
    return wallClock(QDate(year, month, day), stampTime(parts.last()));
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
    // The computer's language, then the C locale's, then any other.
    for (const QLocale& l : {QLocale(), QLocale::c()}) {
        for (int m = 1; m <= 12; ++m)
            for (const QLocale::FormatType f : {QLocale::LongFormat, QLocale::ShortFormat})
                if (t.compare(l.monthName(m, f), Qt::CaseInsensitive) == 0
                    || t.compare(l.standaloneMonthName(m, f), Qt::CaseInsensitive) == 0)
                    return m;
    }
    return otherLanguageMonth(t);
}

}  // namespace platform
