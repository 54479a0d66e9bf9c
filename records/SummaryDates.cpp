/*
 * Turns the day, month-name and time columns of almanac records into QDate and QTime values, and
 * gives the ordinal suffix of a day text. Numbers go through smallNumber, which accepts only short
 * runs of ASCII digits, so signs, inner blanks and other digit scripts all fail.
 */
#include "records/SummaryDates.h"

#include "platform/DateText.h"

namespace summary {
namespace {

// A run of one to maxDigits ASCII digits, as a number; -1 otherwise.
int smallNumber(const QString& t, int maxDigits)
{
    // For example, "07" gives 7, "123" with two digits allowed gives -1, and "" gives -1.
    if (t.isEmpty() || t.size() > maxDigits)
        return -1;
    int n = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

}  // namespace

std::optional<QDate> readRecordDate(const QString& day, const QString& month, int year)
{
    const int d = smallNumber(day.trimmed(), 2);
    const int m = platform::monthOfName(month);
    // A month of 0 is taken to mean an unknown name.
    if (d < 1 || m == 0)
        return std::nullopt;
    // QDate rejects a day past the month's end, so 31 April gives nothing.
    const QDate date(year, m, d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> readRecordTime(const QString& time)
{
    const QString t = time.trimmed();
    if (t.isEmpty())
        return QTime(0, 0);
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const int h = smallNumber(parts[0], 2);
    // The hour may have one or two digits, but minutes and seconds must have exactly two: "7:05"
    // gives 07:05:00, while "7:5" fails.
    const int m = parts[1].size() == 2 ? smallNumber(parts[1], 2) : -1;
    const int s = parts.size() == 3 ? (parts[2].size() == 2 ? smallNumber(parts[2], 2) : -1) : 0;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::nullopt;
    return QTime(h, m, s);
}

QString daySuffix(const QString& dayText)
{
    const QString t = dayText.trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("21") || t == QLatin1String("31"))
        return QStringLiteral("st");
    if (t == QLatin1String("2") || t == QLatin1String("22"))
        return QStringLiteral("nd");
    if (t == QLatin1String("3") || t == QLatin1String("23"))
        return QStringLiteral("rd");
    return QStringLiteral("th");
}

}  // namespace summary
