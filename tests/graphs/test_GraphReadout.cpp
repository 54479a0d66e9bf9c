// The read-out text of the large panel's tooltip.
#include "GraphsFixture.h"
#include "graphs/GraphReadout.h"
#include "graphs/GraphText.h"

#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace graphs;

namespace {

// Sets the time text of point p, with points counted from 1, passing the text through fixedLabel
// as the other tests do.
void label(GraphState& g, int p, const char* text)
{
    g.GraphTimes[p] = fixedLabel(QString::fromLatin1(text));
}

}  // namespace

TEST(GraphReadout, ValueTexts)
{
    struct Case {
        float v;
        const char* text;
    } cases[] = {{0.5f, " .5"}, {-0.5f, "-.5"}, {12.3f, " 12.3"}, {-4, "-4"}, {0, " 0"},
                 {1013.25f, " 1013.25"}, {1234567.8f, " 1234568"}, {-0.0f, " 0"}, {0.05f, " .05"}};
    for (const Case& c : cases)
        EXPECT_EQ(readoutText(c.v), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(labelText(-40), QStringLiteral("-40"));
    EXPECT_EQ(labelText(998.5), QStringLiteral("998.5"));
    EXPECT_EQ(labelText(0.05f), QStringLiteral(".05"));
    EXPECT_EQ(labelText(-0.5), QStringLiteral("-.5"));
    EXPECT_EQ(labelText(29.8525), QStringLiteral("29.852"));  // 3 decimals, halves to even
    EXPECT_EQ(fileNumber(1440), QStringLiteral(" 1440 "));
    EXPECT_EQ(fileNumber(-3.25f), QStringLiteral("-3.25 "));
}

// The fast number texts agree with the program's general number text.
TEST(GraphReadout, FastNumberTextsAgreeWithTheGeneralOnes)
{
    // A fixed seed gives the same 20000 values on every run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-9, 10);
    for (int i = 0; i < 20000; ++i) {
        // Mantissas in -10..10 times powers of ten from 1e-9 to 1e10 reach from tiny fractions up
        // to about 1e11.
        const float v = mantissa(rng) * std::pow(10.0f, float(exponent(rng)));
        // The general text is taken of the magnitude. The sign comes back below as the readout's
        // sign slot.
        QString general = num::text(std::fabs(double(v)), num::Precision::Single);
        // The readout drops the zero before the point, so "0.25" becomes ".25" here too.
        if (general.startsWith(QLatin1String("0.")))
            general.remove(0, 1);
        // -0.0f fails v < 0 and so gets the space, matching the " 0" case above.
        const QString expected = (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + general;
        // ASSERT stops at the first mismatching value rather than reporting thousands.
        ASSERT_EQ(readoutText(v), expected) << v;
        QByteArray line;
        // The file line is the same text plus a space and CR LF, compared as Latin-1 bytes.
        appendFileNumberLine(line, v);
        ASSERT_EQ(line, (expected + QStringLiteral(" \r\n")).toLatin1()) << v;
    }
}

TEST(GraphReadout, TextTable)
{
    auto g = newStore(metricUnits());
    setSeries(*g, OutdoorTemp, {-3.5f, 0.5f, 12});
    setSeries(*g, IndoorTemp, {20, 20.5f, 21});
    setSeries(*g, DewPoint, {-6, -2, 4});
    setSeries(*g, OutdoorHum, {80, 81, 82});
    setSeries(*g, IndoorHum, {44, 45, 46});
    setSeries(*g, AverageWind, {3, 4, 5});
    setSeries(*g, Gust, {9, 10, 11});
    setSeries(*g, Pressure, {1013.2f, 1013.4f, 1013.6f});
    setSeries(*g, RainLastHour, {0, 0.2f, 0.4f});
    setSeries(*g, WindDirection, {225, 360, 90});
    label(*g, 1, "10:00:30 12/14/2026");
    label(*g, 2, "??");
    label(*g, 3, "10:02:30 12/14/2026");
    struct Case {
        const char* caption;
        double x;
        const char* text;  // nullptr: none formed
    } cases[] = {
        {"Temperature  °C", 500, "Outdoor-3.5 Indoor 20 Dew-6 at 10:00"},
        {"Temperature  °C", 2500, "Outdoor .5 Indoor 20.5 Dew-2 at ??   "},
        {"Temperature  °C", 6431, "Outdoor 12 Indoor 21 Dew 4 at 10:02"},
        {"Temperature  °C", 6432, nullptr},
        {"Temperature  °C", 499, nullptr},
        {"Humidity %", 500, "Outdoor 80 Indoor 44 at 10:00"},
        {"Wind Speed km/h", 6000, "Average 5 Gust 11 at 10:02"},
        {"Barometer hPa", 500, " 1013.2 at 10:00"},
        {"Rainfall mm/Hr", 3000, " .2 at ??   "},
        {"Wind Direction °", 3000, "Nil Wind at ??   "},
        {"Wind Direction °", 500, " 225 at 10:00"},
        {"Snowfall", 3000, nullptr},
    };
    for (const Case& c : cases) {
        const auto t = graphReadout(*g, QString::fromUtf8(c.caption), QPointF(c.x, 1000));
        if (!c.text) {
            EXPECT_FALSE(t) << c.caption << " " << c.x;
            continue;
        }
        ASSERT_TRUE(t) << c.caption << " " << c.x;
        EXPECT_EQ(*t, QString::fromLatin1(c.text)) << c.caption << " " << c.x;
    }
    // 399 and 2351 lie outside vertically while 2350 is still inside; the bare caption
    // "Temperature" is accepted too.
    for (double y : {399.0, 2351.0})
        EXPECT_FALSE(graphReadout(*g, QStringLiteral("Temperature"), QPointF(3000, y)));
    EXPECT_TRUE(graphReadout(*g, QStringLiteral("Temperature"), QPointF(3000, 2350)));
}

TEST(GraphReadout, SeriesWithFewPointsOrDifferentCounts)
{
    auto g = newStore(metricUnits());
    setSeries(*g, OutdoorTemp, {5});
    EXPECT_FALSE(graphReadout(*g, QStringLiteral("Temperature"), QPointF(500, 1000))) << "one point";
    setSeries(*g, OutdoorTemp, {5, 6, 7, 8});
    setSeries(*g, IndoorTemp, {});
    EXPECT_EQ(*graphReadout(*g, QStringLiteral("Temperature"), QPointF(500, 1000)), QStringLiteral(" 5"))
        << "without the second series: the value alone, no time";
    // Each series is mapped over the full width by its own count; the time
    // belongs to the indoor series' point, and so does the dew point.
    setSeries(*g, IndoorTemp, {20, 21});
    setSeries(*g, DewPoint, {1, 2, 3, 4});
    g->GraphTimes[1] = fixedLabel(QStringLiteral("09:00:30 x"));
    g->GraphTimes[3] = fixedLabel(QStringLiteral("09:02:30 x"));
    // At 0.6 of the 5932-wide area, the four-point outdoor series reads 7, its point 3 as checked
    // below. The two-point indoor series reads 21, its point 2, and dew reads 2, its own point 2.
    EXPECT_EQ(*graphReadout(*g, QStringLiteral("Temperature"), QPointF(500 + 5932 * 0.6, 1000)),
              QStringLiteral("Outdoor 7 Indoor 21 Dew 2 at 10:01"));
    EXPECT_EQ(readoutPoint(*g, OutdoorTemp, 500 + 5932 * 0.6f), 3);
}

// A move that forms text stores it as LargeToolTip and returns true. A move that forms none
// returns false and leaves the tooltip as it was, whether that is the design text or the last
// readout.
TEST(GraphReadout, MouseMoveKeepsTheLastTextOutsideTheArea)
{
    auto g = newStore(metricUnits());
    const QString design = g->panels.LargeToolTip;
    EXPECT_FALSE(gPicture1_MouseMove(*g, QPointF(3000, 1000)));
    EXPECT_EQ(g->panels.LargeToolTip, design) << "an empty store keeps the design tooltip";
    setSeries(*g, OutdoorTemp, {5, 6});
    setSeries(*g, IndoorTemp, {20, 21});
    setSeries(*g, DewPoint, {1, 2});
    EXPECT_TRUE(gPicture1_MouseMove(*g, QPointF(600, 1000)));
    const QString first = g->panels.LargeToolTip;
    EXPECT_TRUE(first.startsWith(QStringLiteral("Outdoor 5 Indoor 20 Dew 1 at ")));
    EXPECT_FALSE(gPicture1_MouseMove(*g, QPointF(100, 1000)));
    EXPECT_EQ(g->panels.LargeToolTip, first);
}
