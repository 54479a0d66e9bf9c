// The station clock's texts: a table of the console's digits, day and month
// to every text the outputs write, with midnight, a single-digit day, a
// month name of the settings, month 0, a corrupt digit and no record yet.
#include "formatting/ReadingFormat.h"
#include "station/StationClock.h"
#include "support/StationClockAt.h"

#include <gtest/gtest.h>

namespace {

const fmt::MonthNames& months()
{
    static const fmt::MonthNames names = {{}, "January", "February", "M\u00E4rz", "April", "May", "June", "July",
                                          "August", "September", "October", "November", "December"};
    return names;
}

TEST(ClockTexts, EveryTextOfTheClock)
{
    struct Row {
        const char* sent;  // nullptr: no time record yet
        int day, month;
        const char *time, *minute, *hour, *second, *dayText, *monthText, *date, *dateTime, *stamp;
    } rows[] = {
        {"18:07:00", 13, 12, "18:07:00", "18:07", "18", "0", "13", "December", "December  13",
         "December  13  18:07:00", "13 December 18:07:00"},
        {"00:00:00", 1, 1, "00:00:00", "00:00", "0", "0", "1", "January", "January  1", "January  1  00:00:00",
         "1 January 00:00:00"},
        {"09:05:07", 5, 3, "09:05:07", "09:05", "9", "7", "5", "M\u00E4rz", "M\u00E4rz  5", "M\u00E4rz  5  09:05:07",
         "5 M\u00E4rz 09:05:07"},
        // Month 0 names none; the texts keep their blanks.
        {"12:00:00", 5, 0, "12:00:00", "12:00", "12", "0", "5", "", "  5", "  5  12:00:00", "5  12:00:00"},
        // A corrupt digit shows as it came; the time's parts are none.
        {"1A:00:00", 14, 12, "1A:00:00", "1A:00", "", "", "14", "December", "December  14",
         "December  14  1A:00:00", "14 December 1A:00:00"},
        // Digits that name no time.
        {"25:00:00", 14, 12, "25:00:00", "25:00", "", "", "14", "December", "December  14",
         "December  14  25:00:00", "14 December 25:00:00"},
        {nullptr, 0, 0, "", "", "", "", "", "", "", "", ""},
    };
    for (const Row& r : rows) {
        StationClock k;
        if (r.sent)
            testclock::sent(k, QString::fromUtf8(r.sent), r.day, r.month);
        SCOPED_TRACE(r.sent ? r.sent : "no record");
        EXPECT_EQ(fmt::clockTime(k), QString::fromUtf8(r.time));
        EXPECT_EQ(fmt::clockMinute(k), QString::fromUtf8(r.minute));
        EXPECT_EQ(fmt::clockField(k, fmt::ClockField::Hour), QString::fromUtf8(r.hour));
        EXPECT_EQ(fmt::clockField(k, fmt::ClockField::Second), QString::fromUtf8(r.second));
        EXPECT_EQ(fmt::clockDay(k), QString::fromUtf8(r.dayText));
        EXPECT_EQ(fmt::logDay(k), QString::fromUtf8(r.dayText));
        EXPECT_EQ(fmt::clockMonth(k, months()), QString::fromUtf8(r.monthText));
        EXPECT_EQ(fmt::clockDate(k, months()), QString::fromUtf8(r.date));
        EXPECT_EQ(fmt::clockDateTime(k, months()), QString::fromUtf8(r.dateTime));
        EXPECT_EQ(fmt::clockStamp(k, months()), QString::fromUtf8(r.stamp));
    }
}

TEST(ClockTexts, AClearedDayLeavesTheLogsDayEmpty)
{
    StationClock k;
    testclock::sent(k, "18:07:00", 7, 12);
    k.logdateCleared = true;
    EXPECT_EQ(fmt::logDay(k), "");
    // The pages, the windows and the log stamp keep the day.
    EXPECT_EQ(fmt::clockDay(k), "7");
    EXPECT_EQ(fmt::clockStamp(k, months()), "7 December 18:07:00");
}

}  // namespace
