// The simulated weather: the console clock, fixed values and the random walk.
#include "tools/stationsim/Scenario.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace stationsim;

namespace {

// Checks the Scenario that produces readings over time. advance adds milliseconds of console time,
// the clock moves only by whole elapsed seconds, fixed motion changes nothing but the clock, and
// the random walk depends only on seed and total console time, stays within plausible ranges, and
// keeps the stored extremes and their times in step with the values. The constructor fills stored
// extremes, rain-since and wind chill from the start reading.
const QDateTime kStart(QDate(2024, 10, 5), QTime(14, 3, 9));

// Compares the clock and the fields the walk can move; stored extremes are checked only through
// the outdoor maximum's value, the outdoor minimum's time and the gust maximum's value.
bool sameValues(const Reading& a, const Reading& b)
{
    return a.clock == b.clock && a.outTemp == b.outTemp && a.inTemp == b.inTemp
        && a.outHumidity == b.outHumidity && a.inHumidity == b.inHumidity && a.pressure == b.pressure
        && a.trend == b.trend && a.forecast == b.forecast && a.rainRate == b.rainRate
        && a.rainTotal == b.rainTotal && a.gust == b.gust && a.gustDir == b.gustDir
        && a.avgWind == b.avgWind && a.avgDir == b.avgDir && a.windChill == b.windChill
        && a.outTempMax.value == b.outTempMax.value && a.outTempMin.at == b.outTempMin.at
        && a.gustMax.value == b.gustMax.value;
}

}  // namespace

TEST(StationScenario, ClockRunsFromTheStartInWholeSeconds)
{
    Scenario s(readingAt(kStart));
    const struct {
        qint64 stepMs;
        QDateTime expected;
    } steps[] = {
        {999, kStart},
        {1, kStart.addSecs(1)},
        {1500, kStart.addSecs(2)},
        {500, kStart.addSecs(3)},
        {qint64(86400) * 1000 * 27, kStart.addSecs(3).addDays(27)},  // into November
    };
    // Leftover milliseconds carry over: 999 gives no tick, 1 more completes the first second, 1500
    // gives the second and keeps 500, which the next 500 turns into the third.
    for (const auto& st : steps) {
        s.advance(st.stepMs);
        EXPECT_EQ(s.reading().clock, st.expected) << st.stepMs;
    }
}

TEST(StationScenario, FixedValuesStayPut)
{
    Reading start = readingAt(kStart);
    start.outTemp = -5.5;
    start.rainTotal = 321;
    Scenario s(start);
    s.advance(3600 * 1000);
    // Built from a fresh Scenario so the filled-in extremes match, with only the clock moved on by
    // 3600 s.
    Reading expected = Scenario(start).reading();
    expected.clock = kStart.addSecs(3600);
    EXPECT_TRUE(sameValues(s.reading(), expected));
}

TEST(StationScenario, StartFillsMissingExtremesAndChill)
{
    // Only clock, outdoor temperature and wind are set; the constructor must fill the rest.
    Reading start;
    start.clock = kStart;
    start.outTemp = -3.0;
    start.avgWind = 8.0;
    const Reading r = Scenario(start).reading();
    EXPECT_EQ(r.outTempMax.at, kStart);
    EXPECT_EQ(r.outTempMin.value, -3.0);
    EXPECT_EQ(r.outHumMax.value, start.outHumidity);
    EXPECT_EQ(r.gustMax.value, start.gust);
    EXPECT_EQ(r.rainSince, kStart);
    EXPECT_EQ(r.windChill, consoleWindChill(-3.0, 8.0));
    // At 8.0 wind and -3.0 degrees the chill falls below the temperature.
    EXPECT_LT(r.windChill, -3);
}

TEST(StationScenario, WalkDependsOnSeedAndConsoleTimeOnly)
{
    Scenario inOneGo(readingAt(kStart), Motion::Walk, 42);
    Scenario inSteps(readingAt(kStart), Motion::Walk, 42);
    Scenario otherSeed(readingAt(kStart), Motion::Walk, 43);
    inOneGo.advance(3600 * 1000);
    // The same seed gives the same state whether an hour is advanced at once or in 14400 steps of
    // 250 ms, so the walk follows console seconds, not the number of calls.
    for (int i = 0; i < 3600 * 4; ++i)
        inSteps.advance(250);
    otherSeed.advance(3600 * 1000);
    EXPECT_TRUE(sameValues(inOneGo.reading(), inSteps.reading()));
    EXPECT_FALSE(sameValues(inOneGo.reading(), otherSeed.reading()));
}

TEST(StationScenario, WalkStaysPlausibleForTwoDays)
{
    Scenario s(readingAt(kStart), Motion::Walk, 7);
    int lastRain = 0;
    bool moved = false;
    const Reading first = s.reading();
    // Bounds are checked each minute for two days, 2880 steps: outdoor temperature within 15 of
    // the start and in whole tenths, humidity 10 to 100, pressure 950 to 1045, the rain counter
    // never falling.
    for (int minute = 0; minute < 2 * 24 * 60; ++minute) {
        s.advance(60 * 1000);
        const Reading& r = s.reading();
        SCOPED_TRACE(minute);
        ASSERT_GE(r.outTemp, first.outTemp - 15);
        ASSERT_LE(r.outTemp, first.outTemp + 15);
        ASSERT_NEAR(r.outTemp * 10, std::round(r.outTemp * 10), 1e-6);
        ASSERT_GE(r.outHumidity, 10);
        ASSERT_LE(r.outHumidity, 100);
        ASSERT_GE(r.pressure, 950);
        ASSERT_LE(r.pressure, 1045);
        ASSERT_TRUE(r.trend == 1 || r.trend == 2 || r.trend == 4);
        ASSERT_TRUE(r.forecast == 1 || r.forecast == 2 || r.forecast == 4 || r.forecast == 8);
        ASSERT_GE(r.gust, r.avgWind);
        ASSERT_GE(r.avgDir, 0);
        ASSERT_LT(r.avgDir, 360);
        ASSERT_GE(r.gustDir, 0);
        ASSERT_LT(r.gustDir, 360);
        ASSERT_GE(r.rainTotal, lastRain);
        ASSERT_LE(r.windChill, std::lround(r.outTemp));
        // The console's stored extremes bracket what it measures.
        ASSERT_GE(r.outTempMax.value, r.outTemp);
        ASSERT_LE(r.outTempMin.value, r.outTemp);
        ASSERT_GE(r.outHumMax.value, r.outHumidity);
        ASSERT_LE(r.outHumMin.value, r.outHumidity);
        ASSERT_GE(r.gustMax.value, r.gust);
        lastRain = r.rainTotal;
        moved = moved || r.outTemp != first.outTemp;
    }
    // Fails a walk that never changes, which would pass every bound above.
    EXPECT_TRUE(moved);
}

TEST(StationScenario, ExtremesCarryTheTimeTheyWereReached)
{
    Scenario s(readingAt(kStart), Motion::Walk, 3);
    double highest = s.reading().outTemp;
    QDateTime when = kStart;
    for (int i = 0; i < 6 * 3600; ++i) {
        s.advance(1000);
        // A strictly greater value is needed, so when records the first time the highest value was
        // reached, and a later equal value must not move outTempMax.at.
        if (s.reading().outTemp > highest) {
            highest = s.reading().outTemp;
            when = s.reading().clock;
        }
    }
    EXPECT_EQ(s.reading().outTempMax.value, highest);
    EXPECT_EQ(s.reading().outTempMax.at, when);
}
