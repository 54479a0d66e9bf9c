// The redraw: what it writes and draws in the panels (recorded), and a few
// pixels of a drawn picture.
#include "GraphsFixture.h"
#include "graphs/GraphDrawing.h"
#include "graphs/GraphRender.h"
#include "graphs/GraphText.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace graphs;

namespace {

class Redraw : public ::testing::Test {
protected:
    std::unique_ptr<GraphState> g = newStore(metricUnits());
    FlagSet flags;
    RecordingCanvas canvas;
    std::vector<bool> displayButton;
    int pointerRestored = 0;

    void draw()
    {
        // Each draw records only its own redraw.
        canvas.ops.clear();
        GraphRunFlags f = flags.bind();
        NewdataHooks hooks;
        // The hooks log every Display-button call and count the pointer restores.
        hooks.setDisplayButton = [this](bool on) { displayButton.push_back(on); };
        hooks.restorePointer = [this] { ++pointerRestored; };
        newdata(*g, canvas, f, hooks);
    }
    std::vector<DrawOp> curve(int panel, Rgb colour) const { return canvas.lines(panel, colour); }
};

}  // namespace

TEST_F(Redraw, EmptyStore)
{
    flags.policy.firstErrorMet();
    draw();
    int clears = 0;
    for (const DrawOp& o : canvas.ops)
        clears += o.kind == DrawOp::Clear;
    // One clear for each of the six panels.
    EXPECT_EQ(clears, 6);
    // Axes of the large panel and of a small one.
    const auto axes = curve(0, AxisColour);
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].a, QPointF(6432, 2400));
    EXPECT_EQ(axes[0].b, QPointF(500, 2400));
    EXPECT_EQ(axes[1].a, QPointF(490, 2400));
    EXPECT_EQ(axes[1].b, QPointF(490, 385));
    const auto small = curve(4, AxisColour);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0].a, QPointF(1560, 550));
    EXPECT_EQ(small[1].b, QPointF(300, 150));
    // Ticks at 480 and 6432, the inverted empty temperature range as labels.
    EXPECT_EQ(canvas.textAt(0, 480, 2300), QString(QChar(0xA1)));
    EXPECT_EQ(canvas.textAt(0, 6432, 2300), QString(QChar(0xA1)));
    EXPECT_EQ(canvas.textAt(0, 0, 300), QStringLiteral("-40"));
    EXPECT_EQ(canvas.textAt(0, 0, 2300), QStringLiteral("60"));
    EXPECT_EQ(canvas.textAt(0, 0, 500), QStringLiteral("-30"));
    EXPECT_EQ(canvas.textAt(2, 0, 50), QStringLiteral(".5")) << "average wind 0..0.5";
    EXPECT_EQ(canvas.textAt(2, 0, 450), QStringLiteral("0"));
    EXPECT_EQ(canvas.textAt(4, 0, 50), QStringLiteral("1")) << "rain 0..1";
    // Every series placed in the panel draws the grid, and two temperature series share panel 0.
    EXPECT_EQ(curve(0, GridColour).size(), 2u * 10) << "two temperature series write the grid twice";
    // Series without points draw no curve of their own colour in their panel.
    for (int s : {0, 1, 2, 3, 4, 6, 7})
        EXPECT_TRUE(curve(g->GraphSlots[s], seriesColour(s)).empty()) << s;
    EXPECT_FALSE(flags.policy.DuplicateError());
    EXPECT_EQ(pointerRestored, 1);
    EXPECT_EQ(displayButton, std::vector<bool>{true});
}

TEST_F(Redraw, DirectionColumnAndGridInTheLargePanel)
{
    g->GraphSlots[WindDirection] = 0;
    // The temperature series move to panel 5, so the large panel holds only the direction column.
    g->GraphSlots[OutdoorTemp] = g->GraphSlots[DewPoint] = g->GraphSlots[IndoorTemp] = 5;
    g->GraphScales[RangeRow + WindDirection][RangeLower] = 0;
    g->GraphScales[RangeRow + WindDirection][RangeUpper] = 360;
    draw();
    EXPECT_EQ(canvas.textAt(0, 0, 2300), QStringLiteral("000 N"));
    EXPECT_EQ(canvas.textAt(0, 0, 300), QStringLiteral("360 N"));
    const char* column[] = {"315 nw", "270 W", "225 sw", "180 S", "135 se", "090 E", "045 ne"};
    // Labels run from y 560 to 2060 in steps of 250, and the grid from 400 in steps of 249.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(canvas.textAt(0, 0, 560 + 250 * i), QString::fromLatin1(column[i]));
    const auto grid = curve(0, GridColour);
    ASSERT_EQ(grid.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(grid[i].a, QPointF(490, 400 + 249 * i));
        EXPECT_EQ(grid[i].b, QPointF(6432, 400 + 249 * i));
    }
    // A value within float noise of 45 gets its compass label; 44.9 gets none.
    EXPECT_EQ(compassLabel(44.9999f), QStringLiteral("045 ne"));
    EXPECT_EQ(compassLabel(44.9f), QString());
}

TEST_F(Redraw, OnePointDrawsNothingTwoPointsSpanTheWidth)
{
    setSeries(*g, Pressure, {1000});
    g->GraphSlots[Pressure] = 0;
    g->GraphSlots[OutdoorTemp] = g->GraphSlots[DewPoint] = g->GraphSlots[IndoorTemp] = 3;
    // With one point there is no segment to draw.
    g->numsamples = 1;
    draw();
    EXPECT_TRUE(curve(0, Cyan).empty());

    setSeries(*g, Pressure, {998.2f, 998.2f});
    // Equal lower and upper bounds still give a range: 998.2 falls 0.2 of the 2000-twip plot
    // height above the axis at 2400, at y 2000.
    g->GraphScales[RangeRow + Pressure][RangeLower] = 998.2f;
    g->GraphScales[RangeRow + Pressure][RangeUpper] = 998.2f;
    draw();
    const auto c = curve(0, Cyan);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].a.x(), 500);
    EXPECT_NEAR(c[0].b.x(), 6432, 1e-3);
    EXPECT_NEAR(c[0].a.y(), 2000, 1) << "998..999: about 80 % of the height below the top";

    setSeries(*g, Pressure, {998, 998});
    g->GraphScales[RangeRow + Pressure][RangeLower] = 998;
    g->GraphScales[RangeRow + Pressure][RangeUpper] = 998;
    draw();
    EXPECT_NEAR(curve(0, Cyan)[0].a.y(), 2400, 1e-3) << "a constant 998 lies on the axis";
    EXPECT_EQ(canvas.textAt(0, 0, 300), QStringLiteral("999"));
}

TEST_F(Redraw, SkipRules)
{
    // Average wind 0, 0, 3, 0 in the large panel: the first segment is left out.
    g->GraphSlots[AverageWind] = g->GraphSlots[Gust] = 0;
    g->GraphSlots[OutdoorTemp] = g->GraphSlots[DewPoint] = g->GraphSlots[IndoorTemp] = 2;
    setSeries(*g, AverageWind, {0, 0, 3, 0});
    setSeries(*g, Gust, {0, 5, 0, 7});
    g->GraphScales[RangeRow + AverageWind][RangeUpper] = 7;
    draw();
    const auto wind = curve(0, Cyan);
    ASSERT_EQ(wind.size(), 2u);
    // Four points across the plot from 500 to 6432 give three segments of 5932/3.
    const double step = 5932.0 / 3;
    EXPECT_NEAR(wind[0].a.x(), 500 + step, 1e-3);
    // Gust bars for the 5 and the 7 (five strokes each), none for the 0.
    const auto gust = curve(0, Yellow);
    ASSERT_EQ(gust.size(), 10u);
    // The 5 of a 0..7 range: floor(2 · 2000/7 + 400) = 971.
    const double y5 = std::floor((7 - 5) * (2000.0 / 7) + 400);
    EXPECT_EQ(gust[0].a, QPointF(std::floor(500 - 2.0), y5));
    EXPECT_EQ(gust[0].b, QPointF(std::floor(500 + step + 2), y5));
    EXPECT_EQ(gust[1].a.y(), y5 + 11);
    EXPECT_EQ(gust[2].a.y(), y5 + 6);
    EXPECT_EQ(gust[3].a.x(), std::floor(502.0));
    EXPECT_EQ(gust[4].b.x(), std::floor(500 + step - 2));
    EXPECT_EQ(gust[5].a.x(), std::floor(500 + 2 * step - 2));

    // Rain 0, 0, 1, 0 likewise; a "??" label on point t removes the segment t..t+1.
    g->GraphSlots[RainLastHour] = 1;
    g->GraphSlots[OutdoorHum] = g->GraphSlots[IndoorHum] = 4;
    setSeries(*g, RainLastHour, {0, 0, 1, 0});
    draw();
    EXPECT_EQ(curve(1, Cyan).size(), 2u);
    g->GraphTimes[3] = fixedLabel(QStringLiteral("??"));
    draw();
    const auto rain = curve(1, Cyan);
    ASSERT_EQ(rain.size(), 1u);
    // Small panels start at x 300 and are 5932/4.8 wide, so with four points the step there is
    // 5932/4.8/3.
    EXPECT_NEAR(rain[0].a.x(), 300 + 5932 / 4.8 / 3, 1e-3) << "segment 2..3 stays, 3..4 goes";
}

TEST_F(Redraw, DirectionBarsAndCalm)
{
    g->GraphSlots[WindDirection] = 0;
    g->GraphSlots[OutdoorTemp] = g->GraphSlots[DewPoint] = g->GraphSlots[IndoorTemp] = 5;
    setSeries(*g, WindDirection, {90, 360, 180});
    g->GraphScales[RangeRow + WindDirection][RangeLower] = 0;
    g->GraphScales[RangeRow + WindDirection][RangeUpper] = 360;
    draw();
    const auto grey = curve(0, GridColour);
    bool calmLine = false;
    for (const DrawOp& o : grey)
        calmLine = calmLine || (o.a.y() == 400 && o.a.x() == 500);
    EXPECT_TRUE(calmLine) << "calm: a thin grey line at the top";
    const auto bars = curve(0, Cyan);
    ASSERT_EQ(bars.size(), 3u);
    // Midway in 0..360 on a 2000-twip plot is 1400.
    const double y = std::floor(CurveMapping(0, 3, 0, 360).y(180));  // 1400 less a float's rounding
    EXPECT_NEAR(y, 1400, 1);
    EXPECT_EQ(bars[0].a.y(), y);
    EXPECT_EQ(bars[1].a.y(), y + 11);
    EXPECT_EQ(bars[2].a.y(), y - 11);

    g->GraphSlots[WindDirection] = 5;
    g->GraphSlots[OutdoorTemp] = g->GraphSlots[DewPoint] = g->GraphSlots[IndoorTemp] = 0;
    draw();
    EXPECT_EQ(curve(5, Rgb{0, 0, 0}).size(), 1u) << "black, invisible in a small panel";
}

TEST_F(Redraw, SwitchesAndFlags)
{
    fillDay(*g, false, 300);
    draw();
    const size_t indoor = curve(0, LightRed).size();
    // Three hundred points give 299 segments of indoor temperature.
    EXPECT_EQ(indoor, 299u);

    // With grmax = 7 the indoor temperature is neither drawn nor rescaled.
    g->grmax = 7;
    const float lowerBefore = g->GraphScales[RangeRow + IndoorTemp][RangeLower];
    draw();
    EXPECT_TRUE(curve(0, LightRed).empty());
    EXPECT_EQ(g->GraphScales[RangeRow + IndoorTemp][RangeLower], lowerBefore);

    // With GraphDrawing off the curves go but the frame is drawn, and the Display button is still
    // enabled.
    flags.GraphDrawing = false;
    draw();
    EXPECT_TRUE(curve(0, Cyan).empty());
    EXPECT_FALSE(curve(0, GridColour).empty()) << "axes, labels and grid stay";
    EXPECT_EQ(displayButton.back(), true);

    flags.GraphDrawing = true;
    flags.ftpUploadRuns = true;
    displayButton.clear();
    // No Display-button call is made while an upload runs or before start-up has finished.
    draw();
    EXPECT_TRUE(displayButton.empty()) << "the Display button stays disabled during an upload";
    flags.ftpUploadRuns = false;
    flags.fullystarted = false;
    draw();
    EXPECT_TRUE(displayButton.empty());
}

// Values far outside their range, non-finite scale rows and bad panel slots
// draw without a crash.
TEST_F(Redraw, OutOfRangeValuesAndBadTables)
{
    // Extreme floats, a zero scale step, an infinite upper bound and panel slots 17 and -2 only
    // have to pass through newdata and renderWindowGraphs without crashing.
    setSeries(*g, OutdoorTemp, {-3e38f, 3e38f, 12});
    g->GraphScales[OutdoorTemp][ScaleStep] = 0;
    g->GraphScales[RangeRow + Pressure][RangeUpper] = std::numeric_limits<float>::infinity();
    setSeries(*g, Pressure, {1000, 1001});
    g->GraphSlots[RainLastHour] = 17;
    g->GraphSlots[OutdoorHum] = -2;
    setSeries(*g, RainLastHour, {1, 2});
    draw();
    QImage image(1132, 760, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    GraphRunFlags f = flags.bind();
    renderWindowGraphs(*g, f, image, 10.5);
}

namespace {

// The colour is found within a pixel of (x, y): where a line of a
// fractional pixel coordinate lands is the raster engine's choice.
bool near(const QImage& image, double x, double y, QColor colour)
{
    // The 3 × 3 block around (x, y) is searched.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(int(x) + dx, int(y) + dy) == colour)
                return true;
    return false;
}

}  // namespace

TEST(GraphPicture, PixelsOfADrawnPanel)
{
    auto g = newStore(metricUnits());
    setSeries(*g, OutdoorTemp, {10, 10});
    setSeries(*g, DewPoint, {0, 0});
    g->GraphScales[RangeRow + OutdoorTemp][RangeLower] = 0;
    g->GraphScales[RangeRow + OutdoorTemp][RangeUpper] = 10;
    g->GraphScales[RangeRow + DewPoint][RangeLower] = 0;
    g->GraphScales[RangeRow + DewPoint][RangeUpper] = 10;
    g->grmax = 7;
    FlagSet flags;
    GraphRunFlags f = flags.bind();
    // Panel 0 at 96 dpi (433 x 185), the others at their small size.
    std::array<QImage, 6> images;
    std::array<QImage*, 6> targets;
    for (int p = 0; p < 6; ++p) {
        // Twips to pixels at 96 dpi, 15 twips a pixel: the large panel becomes 433 × 185.
        const QSizeF s = panelSize(p) / 15;
        images[p] = QImage(s.toSize(), QImage::Format_RGB32);
        images[p].fill(Qt::white);
        targets[p] = &images[p];
    }
    // All six panels are drawn into their own images.
    renderPanels(*g, f, targets);
    const QImage& big = images[0];
    EXPECT_EQ(big.pixelColor(200, 5), QColor(Qt::black)) << "cleared to black";
    // Outdoor temperature 10 at the top line y = 400 twips (26.7 px), cyan.
    EXPECT_TRUE(near(big, 200, 400 / 15.0, QColor(0, 255, 255)));
    EXPECT_FALSE(near(big, 200, 300 / 15.0, QColor(0, 255, 255)));
    // Dew point 0 on the axis (y 2400 = 160 px) in magenta, drawn after the axis.
    EXPECT_TRUE(near(big, 200, 160, QColor(255, 0, 255)));
    // The vertical axis at x 490 twips (32.7 px), green.
    EXPECT_TRUE(near(big, 490 / 15.0, 100, QColor(0, 255, 0)));
    // A grid line (y 1400 = 93.3 px) in grey.
    EXPECT_TRUE(near(big, 300, 1400 / 15.0, QColor(128, 128, 128)));
    // Some green label text left of the axis.
    int green = 0;
    // Label text is looked for in the first 30 columns, left of the axis at 32.7 px.
    for (int y = 0; y < 185; ++y)
        for (int x = 0; x < 30; ++x)
            green += big.pixelColor(x, y).green() > 100 && big.pixelColor(x, y).red() < 100;
    EXPECT_GT(green, 20);
    // Nothing drawn outside the curve's frame of a small panel.
    const QImage& small = images[4];
    // The bottom-right corner lies outside the curve's frame and keeps the cleared black.
    EXPECT_EQ(small.pixelColor(small.width() - 1, small.height() - 1), QColor(Qt::black));
}
