// Default scales by units, the inverted restart of the display ranges, and
// the range preparation of every redraw (sharing, rounding to the grid,
// widening), including tables whose grid walk could never end.
#include "GraphsFixture.h"
#include "core/ConfigLoad.h"
#include "graphs/GraphScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace graphs;

namespace {

struct Row {
    int row;
    float min, max, step;
};

void expectRows(const GraphState& g, std::initializer_list<Row> rows)
{
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_FLOAT_EQ(g.GraphScales[r.row][0], r.min);
        EXPECT_FLOAT_EQ(g.GraphScales[r.row][1], r.max);
        EXPECT_FLOAT_EQ(g.GraphScales[r.row][2], r.step);
    }
}

void setRange(GraphState& g, int s, float lower, float upper)
{
    g.GraphScales[RangeRow + s][RangeLower] = lower;
    g.GraphScales[RangeRow + s][RangeUpper] = upper;
}

float lowerOf(const GraphState& g, int s) { return g.GraphScales[RangeRow + s][RangeLower]; }
float upperOf(const GraphState& g, int s) { return g.GraphScales[RangeRow + s][RangeUpper]; }

}  // namespace

TEST(GraphScales, DefaultsOfTheUnitSets)
{
    auto g = std::make_unique<GraphState>();
    SetGraphScales(*g, metricUnits());
    expectRows(*g, {{2, 0, 333, 0.5f}, {6, 0, 333, 0.5f}, {3, 794, 1051, 1}, {4, 0, 1000, 1},
                    {0, -40, 60, 0.5f}, {5, -40, 60, 0.5f}, {8, -40, 60, 0.5f}, {1, 0, 100, 1},
                    {9, 0, 100, 1}, {7, 0, 360, 1}});

    SetGraphScales(*g, imperialUnits());
    expectRows(*g, {{2, 0, 120, 0.5f}, {6, 0, 120, 0.5f}, {3, 22, 32, 0.05f}, {4, 0, 41, 0.05f},
                    {0, -40, 140, 0.5f}, {5, -40, 140, 0.5f}, {8, -40, 140, 0.5f}});

    UnitState u = metricUnits();
    // Two pressure keys: the later one (hPa) wins, same values; two wind
    // keys: mph comes after m/s.
    takeUnits(u, {.fBarhpa = true, .fBarmb = true, .fRainmm = true, .fTempC = true, .fWindmph = true,
                  .fWindms = true});
    SetGraphScales(*g, u);
    expectRows(*g, {{2, 0, 150, 0.5f}, {3, 794, 1051, 1}});

    // A quantity with no key on keeps the defaults of the previous call.
    takeUnits(u, {.fBarhpa = true, .fBarmb = true, .fRainmm = true, .fTempC = true});
    SetGraphScales(*g, u);
    expectRows(*g, {{2, 0, 150, 0.5f}});
}

TEST(GraphScales, SettingTheScalesRestartsTheRangesInvertedAndEmptiesTheStore)
{
    auto g = std::make_unique<GraphState>();
    for (int s = 0; s < 10; ++s)
        g->GraphSeries[s][0] = 12, g->GraphSeries[s][1] = 5;
    g->GraphSlots[0] = 4;
    SetGraphScales(*g, metricUnits());
    EXPECT_FLOAT_EQ(lowerOf(*g, OutdoorTemp), 60);
    EXPECT_FLOAT_EQ(upperOf(*g, OutdoorTemp), -40);
    for (int s : {AverageWind, RainLastHour, Gust}) {
        EXPECT_FLOAT_EQ(lowerOf(*g, s), 0) << s;
        EXPECT_FLOAT_EQ(upperOf(*g, s), 0) << s;
    }
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(g->GraphSeries[s][0], 0) << s;
        EXPECT_EQ(g->GraphSeries[s][1], 5) << "values stay in place";
    }
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(g->GraphSlots[s], s);
}

TEST(GraphScales, PreparationOfAnEmptyStore)
{
    auto g = std::make_unique<GraphState>();
    SetGraphScales(*g, metricUnits());
    PrepareGraphRanges(*g);
    EXPECT_FLOAT_EQ(lowerOf(*g, OutdoorTemp), 60);  // inverted: labels run -40 at the top, 60 at the bottom
    EXPECT_FLOAT_EQ(upperOf(*g, OutdoorTemp), -40);
    EXPECT_FLOAT_EQ(lowerOf(*g, AverageWind), 0);
    EXPECT_FLOAT_EQ(upperOf(*g, AverageWind), 0.5f);
    EXPECT_FLOAT_EQ(lowerOf(*g, RainLastHour), 0);
    EXPECT_FLOAT_EQ(upperOf(*g, RainLastHour), 1);
}

// The examples of the range preparation, one row per case.
TEST(GraphScales, PreparationExamples)
{
    struct Case {
        const char* name;
        bool imperial;
        int grmax;
        std::vector<std::tuple<int, float, float>> ranges;    // series, lower, upper before
        std::vector<std::tuple<int, float, float>> expected;  // series, lower, upper after
    };
    const Case cases[] = {
        {"temperatures shared with indoor", false, 9,
         {{OutdoorTemp, 12.3f, 17.8f}, {DewPoint, 8.1f, 10.0f}, {IndoorTemp, 20.0f, 21.4f}},
         {{OutdoorTemp, 8.0f, 21.5f}, {DewPoint, 8.0f, 21.5f}, {IndoorTemp, 8.0f, 21.5f}}},
        {"temperatures without indoor", false, 7,
         {{OutdoorTemp, 12.3f, 17.8f}, {DewPoint, 8.1f, 10.0f}, {IndoorTemp, 20.0f, 21.4f}},
         {{OutdoorTemp, 8.0f, 18.0f}, {DewPoint, 8.0f, 18.0f}, {IndoorTemp, 20.0f, 21.4f}}},
        {"constant pressure 998", false, 9, {{Pressure, 998, 998}}, {{Pressure, 998, 999}}},
        {"constant pressure 998.2", false, 9, {{Pressure, 998.2f, 998.2f}}, {{Pressure, 998, 999}}},
        {"wind and gust shared", false, 9, {{AverageWind, 3.2f, 17.9f}, {Gust, 5.0f, 24.6f}},
         {{AverageWind, 3.0f, 25.0f}, {Gust, 3.0f, 25.0f}}},
        {"humidities shared", false, 9, {{OutdoorHum, 40, 88.5f}, {IndoorHum, 38.2f, 51}},
         {{OutdoorHum, 38, 89}, {IndoorHum, 38, 89}}},
        {"inches of mercury on the 0.05 grid", true, 9, {{Pressure, 29.912f, 30.071f}},
         {{Pressure, 29.9f, 30.1f}}},
        {"rain in inches", true, 9, {{RainLastHour, 0, 0.13f}}, {{RainLastHour, 0, 0.15f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = std::make_unique<GraphState>();
        SetGraphScales(*g, c.imperial ? imperialUnits() : metricUnits());
        g->grmax = c.grmax;
        for (auto [s, lo, hi] : c.ranges)
            setRange(*g, s, lo, hi);
        PrepareGraphRanges(*g);
        for (auto [s, lo, hi] : c.expected) {
            EXPECT_NEAR(lowerOf(*g, s), lo, 1e-4) << s;
            EXPECT_NEAR(upperOf(*g, s), hi, 1e-4) << s;
        }
    }
}

// A table loaded from a damaged file or never set: the walks must end.
TEST(GraphScales, GridWalksEndWhateverTheTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float min, max, step, value;
    } cases[] = {{0, 100, 0, 50},       {0, 100, -1, 50},     {0, 100, nan, 50}, {0, inf, 1, 50},
                 {-inf, 100, 1, 50},    {nan, 100, 1, 50},    {0, 100, 1, nan},  {0, 3e38f, 1e-30f, 50},
                 {0, 1e9f, 1e-3f, 5e8f}, {-3e38f, 3e38f, 1, 0}};
    for (const Case& c : cases) {
        (void)gridAtOrAbove(c.min, c.max, c.step, c.value);
        (void)gridAtOrBelow(c.min, c.max, c.step, c.value);
    }
    EXPECT_FALSE(gridAtOrAbove(0, 100, 0, 50));
    EXPECT_FALSE(gridAtOrBelow(0, 100, -1, 50));
    EXPECT_EQ(gridAtOrAbove(0, 100, 1, 49.5f), 50.0f);
    EXPECT_EQ(gridAtOrBelow(0, 100, 1, 49.5f), 49.0f);
    EXPECT_FALSE(gridAtOrAbove(0, 100, 1, 100.5f));  // nothing qualifies: the end stays

    // A whole table of zeros (no unit flag ever set) prepares without hanging.
    auto g = std::make_unique<GraphState>();
    g->GraphScales[RangeRow + 0][RangeUpper] = 5;
    PrepareGraphRanges(*g);
    EXPECT_FLOAT_EQ(upperOf(*g, 0), 5);
    g->grmax = 1000;  // out of range: only the ten series are prepared
    PrepareGraphRanges(*g);
}
