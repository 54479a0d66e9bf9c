// The UTC texts of the reading under two time zones.
#include "PublishWorld.h"

#include "publish/UtcTexts.h"

#include <gtest/gtest.h>

using namespace publish;

namespace {

UtcTexts texts(const QDateTime& local, bool started = true)
{
    UtcTexts t;
    MakeUTCStrings(started, local, t);
    return t;
}

TEST(UtcTexts, EmptyUntilStartUpIsComplete)
{
    PublishLocale locale;
    TimeZoneScope tz("Europe/London");
    UtcTexts t = texts(QDateTime(QDate(2026, 7, 1), QTime(12, 0)), false);
    EXPECT_TRUE(t.wudateutc.isEmpty() && t.webutctime.isEmpty() && t.webutcdate.isEmpty()
                && t.rawUTCTime.isEmpty() && t.rawUTCDate.isEmpty());
    // A reading time that is not known yet changes nothing either.
    t.webutctime = "kept";
    MakeUTCStrings(true, QDateTime(), t);
    EXPECT_EQ(t.webutctime, "kept");
}

TEST(UtcTexts, FormsOfTheReadingInLondon)
{
    PublishLocale locale;
    TimeZoneScope tz("Europe/London");
    UtcTexts t = texts(QDateTime(QDate(2025, 10, 3), QTime(14, 5, 9)));
    EXPECT_EQ(t.wudateutc, "2025-10-03 13:05:09");  // October: summer time, one hour ahead
    EXPECT_EQ(t.webutctime, "13:05:09");
    EXPECT_EQ(t.webutcdate, "03 October 2025");
    EXPECT_EQ(t.rawUTCTime, "13:05:09 UTC");
    EXPECT_EQ(t.rawUTCDate, "October 03");
    t = texts(QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9)));  // winter: UTC itself
    EXPECT_EQ(t.wudateutc, "2026-12-13 18:05:09");
}

TEST(UtcTexts, OffsetInForceAtTheReadingsTimeAcrossDaylightSaving)
{
    PublishLocale locale;
    const struct {
        const char* tz;
        QDateTime local;
        const char* utc;
    } cases[] = {
        // One hour behind UTC at 23:30 gives the next day, in every date text.
        {"Atlantic/Azores", QDateTime(QDate(2026, 1, 31), QTime(23, 30)), "2026-02-01 00:30:00"},
        // New York: standard time (UTC-5) and daylight time (UTC-4), either side
        // of the March switch, however the reading is formatted later.
        {"America/New_York", QDateTime(QDate(2026, 3, 8), QTime(1, 59, 59)), "2026-03-08 06:59:59"},
        {"America/New_York", QDateTime(QDate(2026, 3, 8), QTime(3, 0, 0)), "2026-03-08 07:00:00"},
        // A console kept on standard time reads times of the hour the switch
        // skips: they keep the offset of the hour before (reading times are
        // wall-clock times, QDateTimes set to Qt::UTC); so in Havana, whose
        // switch skips the hour after midnight.
        {"America/New_York", QDateTime(QDate(2026, 3, 8), QTime(2, 30), Qt::UTC), "2026-03-08 07:30:00"},
        {"America/Havana", QDateTime(QDate(2027, 3, 14), QTime(0, 30), Qt::UTC), "2027-03-14 05:30:00"},
        {"America/Havana", QDateTime(QDate(2027, 3, 14), QTime(1, 30), Qt::UTC), "2027-03-14 05:30:00"},
        {"America/New_York", QDateTime(QDate(2026, 12, 31), QTime(20, 0)), "2027-01-01 01:00:00"},
        {"America/New_York", QDateTime(QDate(2026, 7, 4), QTime(20, 0)), "2026-07-05 00:00:00"},
        // East of Greenwich, southern summer: Sydney at UTC+11 in January.
        {"Australia/Sydney", QDateTime(QDate(2026, 1, 1), QTime(9, 30)), "2025-12-31 22:30:00"},
        {"Australia/Sydney", QDateTime(QDate(2026, 7, 1), QTime(9, 30)), "2026-06-30 23:30:00"},
    };
    for (const auto& c : cases) {
        TimeZoneScope tz(c.tz);
        const UtcTexts t = texts(c.local);
        EXPECT_EQ(t.wudateutc, c.utc) << c.tz << " " << c.local.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(t.webutcdate.left(2), QString::fromLatin1(c.utc).mid(8, 2)) << c.tz;
    }
    TimeZoneScope tz("Atlantic/Azores");
    const UtcTexts t = texts(QDateTime(QDate(2026, 1, 31), QTime(23, 30)));
    EXPECT_EQ(t.webutcdate, "01 February 2026");
    EXPECT_EQ(t.rawUTCDate, "February 01");
}

TEST(UtcTexts, MonthNamesAreTheLocalesDigitsStayPlain)
{
    LocaleScope locale(QLocale(QLocale::French, QLocale::France));
    TimeZoneScope tz("UTC");
    const UtcTexts t = texts(QDateTime(QDate(2026, 2, 5), QTime(7, 8, 9)));
    EXPECT_EQ(t.webutcdate, "05 f\u00E9vrier 2026");
    EXPECT_EQ(t.wudateutc, "2026-02-05 07:08:09");
}

}  // namespace
