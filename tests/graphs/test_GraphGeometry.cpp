// The one mapping of the graphs' coordinates: store index and value to
// panel twips, twips to pixels and back, and the hour ticks.
#include "graphs/GraphGeometry.h"

#include <gtest/gtest.h>

using namespace graphs;

TEST(GraphGeometry, PointsAndValuesInThePanels)
{
    struct Case {
        int panel, n;
        float lower, upper;
        int t;
        float v;
        double x, y;
    } cases[] = {
        {0, 1440, 0, 10, 1, 10, 500, 400},           // the oldest point at the upper end
        {0, 1440, 0, 10, 1440, 0, 6432, 2400},       // the newest at the lower end: on the axis
        {0, 1440, 0, 10, 720, 5, 500 + 5932.0 / 1439 * 719, 1400},
        {0, 2, 998, 999, 2, 998.2f, 6432, 2000},     // a constant 998.2 hPa about 80 % down
        {0, 1, 998, 999, 1, 998, 500, 2400},         // one point: no step yet, x0
        {0, 5, 7, 7, 1, 7, 500, 400},                // equal ends: factor 2000
        {1, 1440, 0, 100, 1, 100, 300, 150},         // small panel: top line
        {1, 1440, 0, 100, 1440, 0, 300 + 5932 / 4.8, 550},
        {3, 2, -40, 60, 2, 10, 300 + 5932 / 4.8, 350},
        {0, 1440, 60, -40, 1, 10, 500, 1400},        // an inverted range still maps linearly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "panel " << c.panel << " n " << c.n << " t " << c.t);
        const CurveMapping m(c.panel, c.n, c.lower, c.upper);
        EXPECT_NEAR(m.x(c.t), c.x, 0.01);
        EXPECT_NEAR(m.y(c.v), c.y, 0.05);
    }
}

TEST(GraphGeometry, HourTicks)
{
    struct Case {
        int samples;
        std::vector<int> ticks;
    } cases[] = {
        {0, {480, 6432}}, {1, {480, 6432}}, {60, {480, 6432}}, {90, {480, 4448}}, {120, {480, 3456, 6432}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hourTicks(c.samples), c.ticks) << c.samples;
    const std::vector<int> full = hourTicks(1440);
    ASSERT_EQ(full.size(), 25u);
    EXPECT_EQ(full.front(), 480);
    EXPECT_EQ(full[1], 728);
    EXPECT_EQ(full.back(), 6432);
    EXPECT_EQ(hourTicks(1000000), full) << "held at a full store";
}

TEST(GraphGeometry, TwipsToPixelsAndBack)
{
    // 96 dpi: 15 twips a pixel.
    const TwipMapping design = TwipMapping::atResolution(LargePanelSize, 15);
    EXPECT_EQ(design.pixelRect(), QRectF(0, 0, 6500.0 / 15, 2775.0 / 15));
    EXPECT_EQ(design.toPixels(QPointF(6432, 2400)), QPointF(428.8, 160));
    EXPECT_NEAR(design.fontPixels(LargePanelFontPt), 9, 1e-9);

    // A widget of another size and place: the whole panel fills it.
    const TwipMapping m(SmallPanelSize, QRectF(100, 50, 324, 132));
    EXPECT_EQ(m.toPixels(QPointF(0, 0)), QPointF(100, 50));
    EXPECT_EQ(m.toPixels(QPointF(1620, 660)), QPointF(424, 182));
    for (QPointF t : {QPointF(300, 150), QPointF(1535.8, 550), QPointF(0, 660)}) {
        const QPointF back = m.toTwips(m.toPixels(t));
        EXPECT_NEAR(back.x(), t.x(), 1e-9);
        EXPECT_NEAR(back.y(), t.y(), 1e-9);
    }
    EXPECT_NEAR(m.fontPixels(SmallPanelFontPt), 5.25 * 20 * 0.2, 1e-9);

    // A degenerate size does not divide by zero.
    const TwipMapping empty(QSizeF(0, 0), QRectF(0, 0, 0, 0));
    EXPECT_EQ(empty.toTwips(QPointF(3, 4)), QPointF(0, 0));
}

TEST(GraphGeometry, PanelPlaces)
{
    EXPECT_EQ(PanelRects[0].rect(), QRectF(5160, 480, 6500, 2775));
    // Small panels 960 twips apart, top to bottom 1, 2, 5, 3, 4.
    const int order[] = {1, 2, 5, 3, 4};
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(PanelRects[order[i]].top - PanelRects[order[i - 1]].top, 960);
    EXPECT_EQ(panelArea(0).bottomY - panelArea(0).topY, 2000);
    EXPECT_EQ(panelArea(1).bottomY - panelArea(1).topY, 400);
}
