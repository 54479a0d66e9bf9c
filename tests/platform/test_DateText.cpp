#include "platform/DateText.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Read back as a wall-clock time (Qt::UTC spec): the date and time written,
// whatever the computer's zone.
TEST(DateText, GeneralFormIsShortDateAndLongTime)
{
    const QDateTime t(QDate(2026, 12, 14), QTime(8, 5, 9), Qt::UTC);
    EXPECT_EQ(platform::generalDateText(t), "12/14/2026 8:05:09 AM");
    EXPECT_EQ(platform::generalDateText(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), "12/14/2026");
    EXPECT_EQ(platform::parseGeneralDate("12/14/2026 8:05:09 AM"), t);
    EXPECT_EQ(platform::parseGeneralDate("12/14/2026"), QDateTime(QDate(2026, 12, 14), QTime(0, 0), Qt::UTC));
    EXPECT_FALSE(platform::parseGeneralDate("garbage").isValid());

    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(platform::generalDateText(t), "14/12/2026 08:05:09");
    EXPECT_EQ(platform::parseGeneralDate("14/12/2026 08:05:09"), t);
    QLocale::setDefault(saved);
}

TEST(DateText, PatternsAndMonthNames)
{
    const QDateTime t(QDate(2026, 10, 3), QTime(21, 7, 0));
    EXPECT_EQ(platform::formatDate(t, "dd MMM yyyy HH:mm:ss"), "03 Oct 2026 21:07:00");
    EXPECT_EQ(platform::monthName(10), "October");
    EXPECT_EQ(platform::monthName(0), "");
    EXPECT_EQ(platform::monthName(13), "");
}

}  // namespace
