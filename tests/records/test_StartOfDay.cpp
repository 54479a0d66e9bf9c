#include "records/StartOfDay.h"
#include "formatting/ReadingFormat.h"

#include "RecordsFixture.h"

#include <gtest/gtest.h>

namespace {

using records::Box;
using records::ChangeoverTime;
using records::DayFileStatus;
using recordstest::at;
using recordstest::metricUnits;

class StartOfDay : public RecordsTest {
protected:
    // A today file of a day with readings, saved at the given reading time.
    void writeToday(const QDateTime& savedAt, int daysSinceRain = 2, const char* lastRain = "1.5")
    {
        records::YesterdayRecord r;
        r.stamp = savedAt.addSecs(10);
        r.ext.maxtemp = 14.2, r.ext.maxtemptime = "08:30";
        r.ext.raintoday = 0.5;
        r.rainatchange = daysSinceRain;
        write("ostreTDay.log", records::yesterdayFileText(r) + QByteArray(lastRain) + "\r\n");
    }

    records::StartOfDayLoad load(const QDateTime& reading, ChangeoverTime mode, bool unitsChanged = false)
    {
        ctx.dtvar = reading;
        return records::loadStartOfDay(metricUnits(), mode, unitsChanged, latch, ctx);
    }

    records::ChangeoverLatch latch;
};

// What a loaded box shows.
QString shown(const records::DayBoxes& d, Box b)
{
    return fmt::extreme(d[b]);
}

// The large-text window's rain item a load gives.
QString rainItem(const records::StartOfDayLoad& r)
{
    return r.rainSince ? fmt::rainSinceChangeover(r.rainSince->total, r.rainSince->phrase) : QStringLiteral("(none)");
}

TEST_F(StartOfDay, NoFilesGiveTheNoDataTextsAndNoCatchUp)
{
    const auto r = load(at(2026, 3, 5, 10, 0, 0), ChangeoverTime::NineAm);
    EXPECT_EQ(r.yesterday.status, DayFileStatus::Missing);
    EXPECT_FALSE(r.YFileOK);
    EXPECT_FALSE(r.clearLogdate);
    EXPECT_EQ(shown(r.yesterdayBoxes, Box::TempMax), "- No Data Available -");
    EXPECT_EQ(shown(r.yesterdayBoxes, Box::Rain), " -- ");
    EXPECT_FALSE(r.todayValid);
    EXPECT_EQ(shown(r.todayBoxes, Box::HiMax), "- No Valid Data -");
    EXPECT_TRUE(shown(r.todayBoxes, Box::TempMax).isEmpty());
    EXPECT_EQ(r.txtDSR, "0");
    EXPECT_FALSE(r.catchUp.run);
    EXPECT_TRUE(logLines.isEmpty());
}

TEST_F(StartOfDay, ValidFilesFillTheBoxes)
{
    records::YesterdayRecord y;
    y.stamp = at(2026, 3, 5, 8, 58, 55);
    y.ext.maxtemp = 20, y.ext.maxtemptime = "14:00";
    y.rainatchange = 88.5;
    records::writeYesterdayFile(file("ostreYDay.log"), y);
    writeToday(at(2026, 3, 5, 9, 30, 0));
    const auto r = load(at(2026, 3, 5, 9, 40, 0), ChangeoverTime::NineAm);
    EXPECT_TRUE(r.YFileOK);
    EXPECT_DOUBLE_EQ(r.yesterday.record.rainatchange, 88.5);
    EXPECT_EQ(shown(r.yesterdayBoxes, Box::TempMax), QStringLiteral("+20 \u00B0C at 14:00"));
    ASSERT_TRUE(r.todayValid);
    EXPECT_EQ(shown(r.todayBoxes, Box::TempMax), QStringLiteral("+14.2 \u00B0C at 08:30"));
    EXPECT_EQ(r.txtDSR, "2");
    EXPECT_EQ(r.txtAmtLastRain, "1.5 mm");
    EXPECT_EQ(rainItem(r), "Rainfall Since 9.00am  0.5 mm");
    EXPECT_FALSE(r.catchUp.run);
    EXPECT_EQ(latch.closed, at(2026, 3, 5, 9, 0, 1));  // learnt from the yesterday file
}

TEST_F(StartOfDay, StaleYesterdayEmptiesLogdate)
{
    records::YesterdayRecord y;
    y.stamp = at(2026, 3, 4, 8, 58, 55);
    records::writeYesterdayFile(file("ostreYDay.log"), y);
    const auto r = load(at(2026, 3, 5, 8, 58, 55), ChangeoverTime::NineAm);  // exactly 86400 s
    EXPECT_EQ(r.yesterday.status, DayFileStatus::Stale);
    EXPECT_FALSE(r.YFileOK);
    EXPECT_TRUE(r.clearLogdate);
    EXPECT_EQ(shown(r.yesterdayBoxes, Box::HumMin), "- No Data Available -");
}

TEST_F(StartOfDay, BrokenFilesAreSetAsideAndCountAsMissing)
{
    write("ostreYDay.log", "05 Mar 2026 08:58:55\r\n23.4\r\n");
    writeToday(at(2026, 3, 5, 9, 30, 0));
    QByteArray today = read("ostreTDay.log");
    write("ostreTDay.log", today.left(today.size() / 2));
    const auto r = load(at(2026, 3, 5, 9, 40, 0), ChangeoverTime::NineAm);
    EXPECT_FALSE(r.YFileOK);
    EXPECT_FALSE(r.clearLogdate);
    EXPECT_FALSE(r.todayValid);
    EXPECT_FALSE(r.catchUp.run);
    EXPECT_TRUE(QFile::exists(file("ostreYDay.bad")));
    EXPECT_TRUE(QFile::exists(file("ostreTDay.bad")));
    EXPECT_TRUE(QFile::exists(file("ostreTDay.log")));  // never deleted
    EXPECT_EQ(logLines.size(), 2);
    EXPECT_EQ(boxes.shown.size(), 0);
}

// Day files stamped days ahead of the station's clock: set aside with one
// line naming the stamp each; the today file gives no day and the yesterday
// file closes none, so the day the today file really held is caught up as it
// would be without them.
TEST_F(StartOfDay, FilesStampedAheadAreSetAsideAndLatchNothing)
{
    struct Case {
        const char* name;
        bool todayAhead, yesterdayAhead;
        bool todayValid, catchUp;
    };
    const Case cases[] = {
        {"today file ahead", true, false, false, false},
        {"yesterday file ahead", false, true, true, true},
        {"both ahead", true, true, false, false},
    };
    const QDateTime reading = at(2026, 3, 12, 9, 5, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* f : {"ostreTDay.log", "ostreYDay.log", "ostreTDay.bad", "ostreYDay.bad"})
            QFile::remove(file(f));
        latch = {};
        logLines.clear();
        writeToday(c.todayAhead ? at(2026, 3, 15, 8, 50, 0) : at(2026, 3, 12, 8, 40, 0));
        if (c.yesterdayAhead) {
            records::YesterdayRecord y;
            y.stamp = at(2026, 3, 15, 8, 59, 0);
            y.ext.maxtemp = 12.3, y.ext.maxtemptime = "13:00";
            records::writeYesterdayFile(file("ostreYDay.log"), y);
        }
        const auto r = load(reading, ChangeoverTime::NineAm);
        EXPECT_EQ(r.todayValid, c.todayValid);
        EXPECT_EQ(r.catchUp.run, c.catchUp);
        EXPECT_FALSE(r.YFileOK);
        EXPECT_EQ(shown(r.yesterdayBoxes, Box::TempMax), "- No Data Available -");
        if (c.catchUp) {
            EXPECT_EQ(r.catchUp.almanacDate, QDate(2026, 3, 12));
            EXPECT_EQ(latch.closed, at(2026, 3, 12, 9, 0, 1));
        } else {
            EXPECT_FALSE(latch.closed.isValid());
        }
        if (c.todayAhead) {
            EXPECT_TRUE(shown(r.todayBoxes, Box::TempMax).isEmpty());
            EXPECT_EQ(r.txtDSR, "0");
        }
        const QStringList aside = logLines.filter(", ahead of the station's clock (12 Mar 2026 09:05:00) (kept as ");
        EXPECT_EQ(aside.size(), int(c.todayAhead) + int(c.yesterdayAhead));
        EXPECT_EQ(logLines.size(), aside.size());
        EXPECT_EQ(logLines.filter("ostreTDay.log was not used: it is stamped 15 Mar 2026 08:50:10,").size(),
                  int(c.todayAhead));
        EXPECT_EQ(logLines.filter("ostreYDay.log was not used: it is stamped 15 Mar 2026 08:59:00,").size(),
                  int(c.yesterdayAhead));
        EXPECT_EQ(QFile::exists(file("ostreTDay.bad")), c.todayAhead);
        EXPECT_EQ(QFile::exists(file("ostreYDay.bad")), c.yesterdayAhead);
    }
}

// Stopped before the changeover, started again after it.
TEST_F(StartOfDay, CatchUpAfterARestart)
{
    struct Case {
        const char* name;
        ChangeoverTime mode;
        QDateTime savedAt, restart;
        bool run;
        QDate almanacDate;
    };
    const Case cases[] = {
        {"same day, before 9", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 5, 8, 55, 0), false, {}},
        {"same day, after 9", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 5, 10, 15, 0), true,
         QDate(2026, 3, 5)},
        {"next day at 8.30", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 6, 8, 30, 0), true,
         QDate(2026, 3, 5)},
        // Past the file's age limit the day held is recorded all the same, once, late.
        {"next day after 9: too old", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 6, 9, 30, 0),
         true, QDate(2026, 3, 5)},
        {"two days later", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 7, 8, 30, 0), true,
         QDate(2026, 3, 5)},
        {"midnight, next morning", ChangeoverTime::Midnight, at(2026, 3, 4, 23, 50, 0), at(2026, 3, 5, 7, 0, 0), true,
         QDate(2026, 3, 4)},
        {"10am, started 9.30", ChangeoverTime::TenAm, at(2026, 3, 5, 8, 40, 0), at(2026, 3, 5, 9, 30, 0), false, {}},
    };
    for (const Case& c : cases) {
        latch = {};
        writeToday(c.savedAt);
        const auto r = load(c.restart, c.mode);
        EXPECT_EQ(r.catchUp.run, c.run) << c.name;
        if (c.run) {
            EXPECT_EQ(r.catchUp.almanacDate, c.almanacDate) << c.name;
            EXPECT_EQ(latch.closed, r.catchUp.instant) << c.name;
            // The record of a stale file is loaded for the catch-up to close.
            EXPECT_TRUE(r.todayValid) << c.name;
            EXPECT_EQ(r.catchUp.late, r.today.status == records::DayFileStatus::Stale) << c.name;
        }
        EXPECT_FALSE(load(c.restart, c.mode, true).catchUp.run) << c.name << " (units changed)";
    }
}

// Started within 61 s of the instant: the load closes nothing and leaves
// the day to the trigger, which sees the day held as of the file's stamp.
TEST_F(StartOfDay, TheFirst61SecondsAreLeftToTheTrigger)
{
    writeToday(at(2026, 3, 5, 8, 40, 0));
    auto r = load(at(2026, 3, 5, 9, 0, 30), ChangeoverTime::NineAm);
    EXPECT_TRUE(r.todayValid);
    EXPECT_FALSE(r.catchUp.run);
    EXPECT_TRUE(r.catchUp.leftToTrigger);
    EXPECT_EQ(latch.seen, at(2026, 3, 5, 8, 40, 10));
    EXPECT_FALSE(latch.closed.isValid() && latch.closed == at(2026, 3, 5, 9, 0, 1));

    latch = {};
    r = load(at(2026, 3, 5, 9, 1, 3), ChangeoverTime::NineAm);
    EXPECT_TRUE(r.catchUp.run);
    EXPECT_FALSE(latch.seen.isValid());
}

// A crash in a catch-up changeover after the yesterday file was written but
// before the today file was: the yesterday file keeps the next start from
// closing the same day again.
TEST_F(StartOfDay, TheYesterdayFileOfACatchUpPreventsASecondOne)
{
    writeToday(at(2026, 3, 5, 8, 40, 0));
    auto r = load(at(2026, 3, 5, 10, 15, 0), ChangeoverTime::NineAm);
    ASSERT_TRUE(r.catchUp.run);
    records::YesterdayRecord y;
    y.stamp = at(2026, 3, 5, 10, 14, 0);  // that changeover's reading less a minute
    y.ext = r.today.record.ext;
    records::writeYesterdayFile(file("ostreYDay.log"), y);
    latch = {};  // the program ends here
    r = load(at(2026, 3, 5, 10, 20, 0), ChangeoverTime::NineAm);
    EXPECT_TRUE(r.YFileOK);
    EXPECT_TRUE(r.todayValid);
    EXPECT_FALSE(r.catchUp.run);
}

}  // namespace

namespace {

// A change of units after the first pass. A station PC keeps the day it
// holds (the today file is only as new as its last periodic save); a LAN
// client takes the today file its server has just sent, and either keeps its
// own day when there is no valid file. The boxes come in the new units.
TEST_F(StartOfDay, AChangeOfUnitsShowsTheHeldDayOrTheServersFile)
{
    records::ExtremesRecord day;
    day.maxtemp = 16.5, day.maxtemptime = "09:41";
    day.raintoday = 2.54;
    struct Case {
        const char* name;
        bool todayFile;  // saved at 09:30 with a highest temperature of 14.2 °C at 08:30
        bool stationPC;
        bool fromFile;
    } cases[] = {
        {"station PC with a today file", true, true, false},
        {"station PC without one", false, true, false},
        {"LAN client with a today file", true, false, true},
        {"LAN client without one", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("ostreTDay.log"));
        if (c.todayFile)
            writeToday(at(2026, 3, 5, 9, 30, 0), 2, "1.5");
        ctx.dtvar = at(2026, 3, 5, 9, 45, 0);
        const records::HeldDay held{day, 4, 0.75, c.stationPC};
        const auto r = records::loadStartOfDay(recordstest::imperialUnits(), ChangeoverTime::NineAm, true, latch,
                                               ctx, &held);
        EXPECT_EQ(r.todayValid, c.fromFile);
        EXPECT_FALSE(r.catchUp.run);
        if (c.fromFile) {
            EXPECT_EQ(shown(r.todayBoxes, Box::TempMax), QStringLiteral("+57.6 \u00B0F at 08:30"));
            EXPECT_EQ(r.txtDSR, "2");
            EXPECT_EQ(r.txtAmtLastRain, "1.5 In.");
        } else {
            EXPECT_EQ(shown(r.todayBoxes, Box::TempMax), QStringLiteral("+61.7 \u00B0F at 09:41"));
            EXPECT_TRUE(shown(r.todayBoxes, Box::TempMin).isEmpty());
            EXPECT_EQ(shown(r.todayBoxes, Box::Rain), "0.1 In.");
            EXPECT_EQ(r.txtDSR, "4");
            EXPECT_EQ(r.txtAmtLastRain, "0.75 In.");
            EXPECT_EQ(rainItem(r), "Rainfall Since 9.00am  0.1 In.");
        }
    }
}

}  // namespace
