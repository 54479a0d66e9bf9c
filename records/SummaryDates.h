#pragma once
// Reading the dates of almanac records: a record carries its day of month and
// the month's name (platform::fileMonthName) but no year, and its times as
// "HH:MM".
#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace summary {

// "DATE" and "MONTH" of a record read as a date of the given year: a day
// number of one or two digits and a month name. Empty when they do not name a
// day of that year (29 February in a common year, for one).
std::optional<QDate> readRecordDate(const QString& day, const QString& month, int year);

// A time column: "H:MM" or "HH:MM[:SS]" on the 24-hour clock; an empty
// column reads as midnight, like a date written without its time.
std::optional<QTime> readRecordTime(const QString& time);

// The English ordinal suffix of a day text as it stands (trimmed): "st" for
// "1", "21", "31", "nd" for "2", "22", "rd" for "3", "23", "th" for any other
// text, "01" included.
QString daySuffix(const QString& dayText);

}  // namespace summary
