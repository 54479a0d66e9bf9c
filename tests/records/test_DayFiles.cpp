#include "records/DayFiles.h"
#include "support/LocaleScope.h"

#include "RecordsFixture.h"
#include "publish/PublishWorld.h"
#include "platform/DateText.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using recordstest::at;

records::YesterdayRecord sampleYesterday()
{
    records::YesterdayRecord y;
    y.stamp = at(2026, 3, 5, 8, 58, 55);
    auto& e = y.ext;
    e.maxtemp = 23.4, e.maxtemptime = "14:35";
    e.mintemp = -2, e.mintemptime = "06:10";
    e.maxhum = 87, e.maxhumtime = "05:00";
    e.minhum = 41, e.minhumtime = "15:20";
    e.maxrain = 2.4, e.maxraintime = "15:20";
    e.maxbar = 1021.3, e.maxbartime = "09:10";
    e.minbar = 9999, e.minbartime = "";
    e.maxwind = 12.5, e.maxwindtime = "13:02", e.maxwindir = QStringLiteral("270\u00B0");
    e.raintoday = 3.25;
    e.maxdew = 11.1, e.maxdewtime = "16:00";
    e.mindew = -4.5, e.mindewtime = "06:00";
    e.maxintemp = 21, e.maxintemptime = "20:00";
    e.minintemp = 18.5, e.minintemptime = "07:00";
    e.minwc = -3.5, e.minwctime = "07:12";
    e.maxhi = -999, e.maxhitime = "";
    y.rainatchange = 1234.5;
    return y;
}

class DayFiles : public RecordsTest {};

TEST_F(DayFiles, YesterdayFileGoldenLinesAndRoundTrip)
{
    const QString path = file("ostreYDay.log");
    ASSERT_TRUE(records::writeYesterdayFile(path, sampleYesterday()));
    const QByteArray expected =
        "05 Mar 2026 08:58:55\r\n23.4\r\n14:35\r\n-2\r\n06:10\r\n87\r\n05:00\r\n41\r\n15:20\r\n2.4\r\n15:20\r\n"
        "1021.3\r\n09:10\r\n9999\r\n\r\n12.5\r\n13:02\r\n270\xB0\r\n3.25\r\n1234.5\r\n11.1\r\n16:00\r\n-4.5\r\n"
        "06:00\r\n21\r\n20:00\r\n18.5\r\n07:00\r\n-3.5\r\n07:12\r\n-999\r\n\r\n";
    EXPECT_EQ(read("ostreYDay.log"), expected);
    EXPECT_EQ(QDir(home->path()).entryList(QDir::Files), QStringList{"ostreYDay.log"});  // no temporary left

    const auto load = records::readYesterdayFile(path, at(2026, 3, 5, 12, 0, 0));
    ASSERT_EQ(load.status, records::DayFileStatus::Valid) << load.problem.toStdString();
    EXPECT_EQ(load.record.stamp, at(2026, 3, 5, 8, 58, 55));
    EXPECT_EQ(records::yesterdayFileText(load.record), expected);
}

TEST_F(DayFiles, CommaLocaleWritesAndReadsCommas)
{
    LocaleScope writer(QLocale(QLocale::German, QLocale::Germany));
    const QString path = file("ostreYDay.log");
    ASSERT_TRUE(records::writeYesterdayFile(path, sampleYesterday()));
    const QStringList l = lines("ostreYDay.log");
    writer.leave();
    ASSERT_EQ(l.size(), 32);
    EXPECT_TRUE(l[0].startsWith("05 M") && l[0].endsWith(" 2026 08:58:55")) << l[0].toStdString();
    EXPECT_EQ(l[1], "23,4");
    EXPECT_EQ(l[19], "1234,5");
    LocaleScope reader(QLocale(QLocale::German, QLocale::Germany));
    const auto load = records::readYesterdayFile(path, at(2026, 3, 5, 12, 0, 0));
    reader.leave();
    ASSERT_EQ(load.status, records::DayFileStatus::Valid) << load.problem.toStdString();
    EXPECT_DOUBLE_EQ(load.record.ext.maxtemp, 23.4);
    EXPECT_DOUBLE_EQ(load.record.rainatchange, 1234.5);
}

// Each language reads back the numbers it wrote: the day files take the
// language's decimal separator where the code page holds it, "." where it
// does not (the Arabic script's separator has no byte in Windows-1256).
TEST_F(DayFiles, EveryLanguageReadsBackItsNumbers)
{
    for (const char* name : {"de_DE", "fr_FR", "ru_RU", "ar_EG", "he_IL", "th_TH", "hi_IN", "ja_JP"}) {
        SCOPED_TRACE(name);
        LocaleScope language(localeNamed(name));
        const QString path = file("ostreYDay.log");
        ASSERT_TRUE(records::writeYesterdayFile(path, sampleYesterday()));
        const QStringList l = lines("ostreYDay.log");
        ASSERT_EQ(l.size(), 32);
        EXPECT_FALSE(l[1].contains(QLatin1Char('?'))) << l[1].toStdString();
        const auto load = records::readYesterdayFile(path, at(2026, 3, 5, 12, 0, 0));
        language.leave();
        ASSERT_EQ(load.status, records::DayFileStatus::Valid) << load.problem.toStdString();
        EXPECT_DOUBLE_EQ(load.record.ext.maxtemp, 23.4);
        EXPECT_DOUBLE_EQ(load.record.ext.mindew, -4.5);
        EXPECT_DOUBLE_EQ(load.record.rainatchange, 1234.5);
    }
}

TEST_F(DayFiles, AgeRulesOfBothFiles)
{
    const QDateTime reading = at(2026, 3, 5, 12, 0, 0);
    struct Case {
        qint64 age;
        bool yesterday, today;
    };
    const Case cases[] = {
        {86379, true, true}, {86380, false, true}, {86381, false, false}, {0, true, true},
        {-3600, true, true},  // a stamp after the reading (a clock set back)
        {-86400 * 3, true, true},
    };
    for (const Case& c : cases) {
        const QDateTime stamp = reading.addSecs(-c.age);
        EXPECT_EQ(records::yesterdayFresh(stamp, reading), c.yesterday) << c.age;
        EXPECT_EQ(records::todayFresh(stamp, reading), c.today) << c.age;
    }
    // Through the reader: a stale file is refused by its stamp alone.
    auto y = sampleYesterday();
    y.stamp = reading.addSecs(-86380);
    records::writeYesterdayFile(file("ostreYDay.log"), y);
    EXPECT_EQ(records::readYesterdayFile(file("ostreYDay.log"), reading).status, records::DayFileStatus::Stale);
}

// The stamps are the console's wall-clock times: one in the hour the
// computer's zone skips (a console kept on standard time, restarted after a
// stop in that hour) or repeats reads back, and its age is the minutes
// between on the console's clock.
TEST_F(DayFiles, StampsInTheHoursOfTheZonesChangesReadBack)
{
    const struct {
        const char* tz;
        QDateTime stamp, reading;
    } cases[] = {
        {"Europe/London", at(2027, 3, 28, 1, 2, 20), at(2027, 3, 28, 1, 4, 0)},
        {"America/Havana", at(2027, 3, 14, 0, 2, 20), at(2027, 3, 14, 0, 4, 0)},
        {"America/New_York", at(2027, 11, 7, 1, 58, 40), at(2027, 11, 7, 2, 0, 30)},
        {"Asia/Beirut", at(2027, 10, 30, 23, 58, 40), at(2027, 10, 31, 0, 0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        TimeZoneScope tz(c.tz);
        records::TodayFileRecord today;
        today.stamp = c.stamp;
        today.ext = sampleYesterday().ext;
        ASSERT_TRUE(records::writeTodayFile(file("ostreTDay.log"), today));
        const records::TodayLoad t = records::readTodayFile(file("ostreTDay.log"), c.reading);
        EXPECT_EQ(t.status, records::DayFileStatus::Valid) << t.problem.toStdString();
        EXPECT_EQ(t.record.stamp, c.stamp);
        EXPECT_EQ(t.record.stamp.secsTo(c.reading), c.stamp.secsTo(c.reading));
        EXPECT_EQ(t.record.ext.maxtemp, 23.4);
    }
}

// A stamp more than a few minutes ahead of the station's clock (a console
// clock set ahead, then put right while the program was stopped) is not the
// station's day: both files are refused as invalid, naming the stamp.
TEST_F(DayFiles, StampsAheadOfTheStationsClockAreRefused)
{
    const QDateTime reading = at(2026, 3, 12, 9, 0, 30);
    struct Case {
        qint64 ahead;  // seconds from the reading to the stamp
        bool refused;
    };
    const Case cases[] = {
        {-60, false}, {10, false}, {300, false}, {301, true}, {3 * 86400 - 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        const QDateTime stamp = reading.addSecs(c.ahead);

        auto y = sampleYesterday();
        y.stamp = stamp;
        records::writeYesterdayFile(file("ostreYDay.log"), y);
        const auto yl = records::readYesterdayFile(file("ostreYDay.log"), reading);
        write("ostreTDay.log", records::yesterdayFileText(y) + "0\r\n");
        const auto tl = records::readTodayFile(file("ostreTDay.log"), reading);
        for (const auto& [status, problem] : {std::pair{yl.status, yl.problem}, std::pair{tl.status, tl.problem}}) {
            if (!c.refused) {
                EXPECT_EQ(status, records::DayFileStatus::Valid) << problem.toStdString();
                continue;
            }
            EXPECT_EQ(status, records::DayFileStatus::Invalid);
            EXPECT_EQ(problem, "it is stamped " + platform::fileStamp(stamp) +
                                   ", ahead of the station's clock (12 Mar 2026 09:00:30)");
        }
        EXPECT_FALSE(tl.heldOver);
    }
}

TEST_F(DayFiles, ShortOrUnreadableFilesAreInvalidAndSetAside)
{
    const QByteArray good = records::yesterdayFileText(sampleYesterday());
    QList<QByteArray> bad;
    bad << good.left(good.indexOf("1234.5"));                   // ends after line 19
    bad << QByteArray(good).replace("23.4", "twenty");          // a value that is not a number
    bad << QByteArray(good).replace("05 Mar 2026", "yesterday"); // a stamp that is not a date
    bad << QByteArray();                                        // empty
    bad << QByteArray("\x00\xff\x01garbage\r\n", 12);           // binary
    for (const QByteArray& data : bad) {
        write("ostreYDay.log", data);
        const auto load = records::readYesterdayFile(file("ostreYDay.log"), at(2026, 3, 5, 12, 0, 0));
        EXPECT_EQ(load.status, records::DayFileStatus::Invalid) << data.left(40).toStdString();
        EXPECT_FALSE(load.problem.isEmpty());
    }
    logLines.clear();
    records::setAsideBadDayFile(file("ostreYDay.log"), QStringLiteral("it is empty"), ctx);
    EXPECT_EQ(read("ostreYDay.bad"), read("ostreYDay.log"));
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].contains("ostreYDay.log was not used: it is empty (kept as ostreYDay.bad)"));
}

// A day file that is a link to a device is neither copied nor said to be
// kept, and the next save puts a regular file of the program's own mode in
// the link's place, whatever the device's mode.
TEST_F(DayFiles, ALinkToADeviceIsNotKeptAndIsReplacedByARegularFile)
{
    struct Case {
        const char* name;
        std::function<bool(const QString&)> save;
    };
    const Case cases[] = {
        {"ostreTDay", [](const QString& path) { return records::writeTodayFile(path, {}); }},
        {"ostreYDay", [](const QString& path) { return records::writeYesterdayFile(path, sampleYesterday()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QString(c.name) + ".log");
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        const auto load = QString(c.name) == "ostreTDay" ? records::readTodayFile(path, at(2026, 3, 5, 12, 0, 0)).status
                                                         : records::readYesterdayFile(path, at(2026, 3, 5, 12, 0, 0)).status;
        EXPECT_EQ(load, records::DayFileStatus::Invalid);
        logLines.clear();
        records::setAsideBadDayFile(path, QStringLiteral("it cannot be read (not a regular file)"), ctx);
        ASSERT_EQ(logLines.size(), 1);
        EXPECT_FALSE(logLines[0].contains("kept as")) << logLines[0].toStdString();
        EXPECT_TRUE(logLines[0].endsWith(QString(" The day file ") + c.name +
                                         ".log was not used: it cannot be read (not a regular file) "
                                         "(no copy kept: not a regular file)"))
            << logLines[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(file(QString(c.name) + ".bad")));

        ASSERT_TRUE(c.save(path));
        ASSERT_TRUE(c.save(file("fresh.log")));  // the mode of a file the program makes
        struct stat st{}, fresh{};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        ASSERT_EQ(::lstat(QFile::encodeName(file("fresh.log")).constData(), &fresh), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        EXPECT_EQ(st.st_mode & 07777, fresh.st_mode & 07777);
    }
}

TEST_F(DayFiles, TodayFileReadsItsRainLinesLeniently)
{
    QByteArray today = records::yesterdayFileText(sampleYesterday());
    today.replace("1234.5", "4");  // line 20: days since rain
    today += "0.8\r\n";            // line 33: last rain
    write("ostreTDay.log", today);
    auto load = records::readTodayFile(file("ostreTDay.log"), at(2026, 3, 6, 8, 58, 55));  // exactly 86400 s: stale
    EXPECT_EQ(load.status, records::DayFileStatus::Stale);
    // ... but the day it held is read, for the start-up to record it.
    EXPECT_TRUE(load.heldOver);
    EXPECT_EQ(load.record.DaySinceRain, 4);
    EXPECT_DOUBLE_EQ(load.record.ext.maxtemp, sampleYesterday().ext.maxtemp);
    // A stale file cut short is not used, and not set aside either.
    write("ostreTDay.log", today.left(today.indexOf("\r\n", 40)));
    load = records::readTodayFile(file("ostreTDay.log"), at(2026, 3, 6, 8, 58, 55));
    EXPECT_EQ(load.status, records::DayFileStatus::Stale);
    EXPECT_FALSE(load.heldOver);
    EXPECT_TRUE(load.problem.isEmpty());
    write("ostreTDay.log", today);
    load = records::readTodayFile(file("ostreTDay.log"), at(2026, 3, 6, 8, 58, 35));  // 86380 s: still valid
    ASSERT_EQ(load.status, records::DayFileStatus::Valid) << load.problem.toStdString();
    EXPECT_EQ(load.record.DaySinceRain, 4);
    EXPECT_FLOAT_EQ(load.record.LastRain, 0.8f);

    today.replace("\r\n4\r\n", "\r\nn/a\r\n");
    write("ostreTDay.log", today);
    load = records::readTodayFile(file("ostreTDay.log"), at(2026, 3, 5, 12, 0, 0));
    ASSERT_EQ(load.status, records::DayFileStatus::Valid);
    EXPECT_EQ(load.record.DaySinceRain, 0);

    write("ostreTDay.log", today.left(today.lastIndexOf("0.8")));  // 32 lines: one short
    EXPECT_EQ(records::readTodayFile(file("ostreTDay.log"), at(2026, 3, 5, 12, 0, 0)).status,
              records::DayFileStatus::Invalid);
}

}  // namespace
