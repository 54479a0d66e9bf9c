#include "records/DayFixture.h"
#include "records/RainToday.h"

#include "formatting/ReadingFormat.h"

#include <gtest/gtest.h>

namespace {

class RainToday : public ::testing::Test {
protected:
    void SetUp() override
    {
        ext.firstrun = false;
        ctx.RaiseAlarm = [this](const QString& clause, AlarmMark& box) {
            calls << clause;
            EXPECT_EQ(&box, &ext.rainTodayAlarm);
        };
    }

    // One block with the station's rain counter at counter mm.
    void block(double counter)
    {
        counterMM = counter;
        UpdateRainToday(ctx);
    }

    // What the rain box, the pages, the export files, the station-unit
    // texts and the large-text window's item show.
    QString box() const { return fmt::extreme(ext.today[records::Box::Rain]); }
    QString taken(fmt::Purpose p) const { return fmt::rainToday(ext.rainTodayTaken, p); }
    QString big() const { return fmt::rainSinceChangeover(ext.rainSince.total, ext.rainSince.phrase); }

    DayExtremes ext;
    RainAccounting rain;
    double counterMM = 0;
    UnitState units = unitSet();
    AlarmSettings alarms;
    bool yesterdayFile = true;
    QStringList calls;
    RainTodayContext ctx{ext, rain, counterMM, units, alarms, false, [this] { return yesterdayFile; }, {}};
};

}  // namespace

TEST_F(RainToday, CountedFromTheReference)
{
    rain.rainatchange = 45.5;
    block(47.9);
    EXPECT_EQ(ext.raintoday, 47.9 - 45.5);
    EXPECT_EQ(taken(fmt::Purpose::Raw), "2.4");
    EXPECT_EQ(box(), "2.4 mm");
    EXPECT_EQ(taken(fmt::Purpose::Page), "2.4 mm");
    EXPECT_EQ(taken(fmt::Purpose::Export), "2.4");
    EXPECT_EQ(big(), "Rainfall Since 9.00am 2.4 mm");

    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    block(47.9);
    EXPECT_EQ(taken(fmt::Purpose::Raw), "2.4");
    EXPECT_EQ(taken(fmt::Purpose::Export), "2.4");
    EXPECT_EQ(box(), "2,4 mm");
    EXPECT_EQ(taken(fmt::Purpose::Page), "2,4 mm");
}

// The reference is re-based so that rain today carries on from the value it
// had: on the first pass without a usable yesterday file, and whenever the
// station's counter falls below it.
TEST_F(RainToday, Rebasing)
{
    struct Case {
        const char* name;
        bool firstrun, fileExists, YFileOK;
        double restored, reference;  // rain today and reference before the block
        std::initializer_list<double> counters;  // -1: a counter text that is no number
        double expectReference, expectToday;
    };
    const Case cases[] = {
        {"restart, no yesterday file", true, false, false, 3.0, 0, {47.9}, 44.9, 3.0},
        {"restart, stale yesterday file", true, true, false, 3.0, 10, {47.9}, 44.9, 3.0},
        {"restart, yesterday file gives the reference", true, true, true, 3.0, 40, {47.9}, 40, 7.9},
        {"counter reset", false, true, true, 0, 45.5, {50.5, 0.0}, -5.0, 5.0},
        {"counter reset, then rain", false, true, true, 0, 45.5, {50.5, 0.0, 0.6}, -5.0, 5.6},
        {"equal counter", false, true, true, 0, 45.5, {45.5}, 45.5, 0},
        {"counter not a number", false, true, true, 0, 45.5, {47.5, -1}, -2.0, 2.0},
    };
    for (const Case& c : cases) {
        SetUp();
        ext = DayExtremes{};
        ext.firstrun = c.firstrun;
        ext.YFileOK = c.YFileOK;
        ext.raintoday = c.restored;
        yesterdayFile = c.fileExists;
        rain.rainatchange = c.reference;
        for (double v : c.counters) {
            if (v < 0) {
                counterMM = 0;  // the decoder reads a counter that is no number as 0
                UpdateRainToday(ctx);
            } else {
                block(v);
            }
        }
        EXPECT_FALSE(ext.firstrun) << c.name;
        EXPECT_NEAR(ext.raintoday, c.expectToday, 1e-9) << c.name;
        EXPECT_NEAR(rain.rainatchange, c.expectReference, 1e-9) << c.name;
    }
}

TEST_F(RainToday, RestoredRainShowsAtOnce)
{
    ext.firstrun = true;
    ext.raintoday = 3.0;
    yesterdayFile = false;
    block(47.9);
    EXPECT_EQ(box(), "3 mm");
}

TEST_F(RainToday, TextsInEachModeAndUnit)
{
    rain.rainatchange = 0;
    units = unitSet(QStringLiteral("m/S"), QStringLiteral("hPa"), QStringLiteral("In."));
    block(2.54);
    EXPECT_EQ(box(), "0.1 In.");
    EXPECT_EQ(taken(fmt::Purpose::Export), "0.1");
    EXPECT_EQ(taken(fmt::Purpose::Raw), "2.54");
    block(0);
    EXPECT_EQ(box(), "0 In.");

    units = unitSet();
    units.tmidnight = QStringLiteral("True");
    block(2.4);
    EXPECT_EQ(big(), "Rainfall Since midnight 2.4 mm");
    units.tmidnight = QStringLiteral("False");
    ctx.optonehour = true;
    block(2.4);
    EXPECT_EQ(big(), "Rainfall Since 10.00am 2.4 mm");
}

// Strictly above the threshold, on every block while it holds, through the
// station's alarm mechanism with the rain box (its effects, and the clause
// standing once in the reason, are that mechanism's: see the day records'
// program tests).
TEST_F(RainToday, Alarm)
{
    const QString nineAm = "the rainfall amount since 9.00am is above the alarm threshold";
    alarms.chkARainAm = true;
    alarms.ARainAm = 25;
    rain.rainatchange = 100;
    block(125.0);
    EXPECT_TRUE(calls.isEmpty());

    block(125.1);
    EXPECT_EQ(calls, QStringList({nineAm}));
    block(125.3);
    EXPECT_EQ(calls, QStringList({nineAm, nineAm}));

    units.tmidnight = QStringLiteral("True");
    calls.clear();
    block(125.4);
    EXPECT_EQ(calls, QStringList({"the rainfall amount since midnight is above the alarm threshold"}));

    // Equal at the threshold's own precision: no alarm.
    units.tmidnight = QStringLiteral("False");
    calls.clear();
    alarms.ARainAm = 25.3f;
    rain.rainatchange = 0;
    block(25.3);
    EXPECT_TRUE(calls.isEmpty());
    alarms.chkARainAm = false;
    block(99);
    EXPECT_TRUE(calls.isEmpty());
}
