#include "platform/DateText.h"

#include "platform/CodePage.h"
#include "support/LocaleScope.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Read back as a wall-clock time (a QDateTime set to Qt::UTC): the date and
// time written, whatever the computer's zone.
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

// The date texts the program writes into its files read back in the same
// locale, through the computer's code page: in the locale's words where the
// code page holds them, else in the C locale's (the Hindi month names,
// Arabic digits), which read back in every locale.
TEST(DateText, FileTextsReadBackInEachLocale)
{
    const QLocale saved;
    // Malay and Tongan write their morning and afternoon words after the time.
    for (const char* name :
         {"C", "de_DE", "pl_PL", "ru_RU", "el_GR", "ja_JP", "ko_KR", "zh_TW", "ar_EG", "hi_IN", "ms_MY", "to_TO"}) {
        SCOPED_TRACE(name);
        const QLocale locale = localeNamed(name);
        QLocale::setDefault(locale);
        auto throughFile = [](const QString& text) { return platform::fromCodePage(platform::toCodePage(text)); };
        for (int month = 1; month <= 12; ++month) {
            for (const QTime time : {QTime(0, 0, 10), QTime(4, 5, 6), QTime(16, 17, 18), QTime(0, 0)}) {
                const QDateTime dt(QDate(2026, month, 28), time, Qt::UTC);  // a wall-clock time
                SCOPED_TRACE(dt.toString(Qt::ISODate).toStdString());
                const QString general = platform::generalDateText(dt);
                EXPECT_TRUE(platform::codePage().holds(general)) << general.toStdString();
                EXPECT_EQ(platform::parseGeneralDate(throughFile(general)), dt) << general.toStdString();
                const QString stamp = platform::fileStamp(dt);
                EXPECT_TRUE(platform::codePage().holds(stamp)) << stamp.toStdString();
                EXPECT_EQ(platform::parseFileStamp(throughFile(stamp)), dt) << stamp.toStdString();
                const QString localeStamp = locale.toString(dt, QStringLiteral("dd MMM yyyy HH:mm:ss"));
                EXPECT_EQ(stamp, platform::codePage().holds(localeStamp)
                                     ? localeStamp
                                     : QLocale::c().toString(dt, QStringLiteral("dd MMM yyyy HH:mm:ss")));
                // The C locale's forms read back in every locale.
                EXPECT_EQ(platform::parseFileStamp(QLocale::c().toString(dt, QStringLiteral("dd MMM yyyy HH:mm:ss"))),
                          dt);
            }
            const QString monthText = platform::fileMonthName(month);
            EXPECT_TRUE(platform::codePage().holds(monthText)) << monthText.toStdString();
            EXPECT_EQ(platform::monthOfName(throughFile(monthText)), month) << monthText.toStdString();
        }
    }
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    EXPECT_EQ(platform::fileMonthName(1), QStringLiteral("\u044F\u043D\u0432\u0430\u0440\u044F"));
    EXPECT_EQ(platform::fileStamp(QDateTime(QDate(2026, 12, 31), QTime(10, 38, 30))),
              QStringLiteral("31 \u0434\u0435\u043A. 2026 10:38:30"));
    QLocale::setDefault(QLocale(QStringLiteral("hi_IN")));
    EXPECT_EQ(platform::fileMonthName(1), QStringLiteral("January"));
    EXPECT_EQ(platform::monthOfName(QStringLiteral(" jan ")), 1);
    EXPECT_EQ(platform::fileStamp(QDateTime(QDate(2026, 12, 31), QTime(10, 38, 30))),
              QStringLiteral("31 Dec 2026 10:38:30"));
    QLocale::setDefault(saved);
}

}  // namespace
