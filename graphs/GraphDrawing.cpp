/*
 * Redraws the six graph panels on a GraphCanvas in a fixed order. It clears every panel, draws the
 * axes, puts hour ticks on panel 0, prepares the ranges, and writes each series' labels. After
 * that it optionally shows the display button and draws each curve up to grmax. Labels and curves
 * read each series' lower and upper ends from GraphScales row RangeRow + s, so PrepareGraphRanges
 * must run before them. Each series' element 0 holds its point count, and its points start at 1.
 */
#include "graphs/GraphDrawing.h"

#include "core/NumberText.h"
#include "graphs/GraphCanvas.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphScales.h"
#include "graphs/GraphText.h"

#include <algorithm>
#include <cmath>

namespace graphs {
namespace {

// The inverted exclamation mark that stands across the axis as a tick.
const QString TickMark = QString(QChar(0xA1));

int panelOf(const GraphState& g, int s)
{
    const int p = g.GraphSlots[s];
    // A slot value outside 0 to PanelCount - 1 gives -1, and that series is neither labelled nor
    // drawn.
    return p >= 0 && p < PanelCount ? p : -1;
}

int countOf(const GraphState& g, int s)
{
    // Element 0 stores the point count as a float. NaN and values of 0 or below give 0, and the
    // count is truncated and capped at Capacity. For example, 12.7 gives 12.
    const float c = g.GraphSeries[s][0];
    if (!(c > 0))
        return 0;
    return c >= float(Capacity) ? Capacity : int(c);
}

void drawAxes(GraphCanvas& c, int p)
{
    const PanelArea& a = panelArea(p);
    // The bottom axis runs from axisRight to firstX at bottomY. The left axis runs up from bottomY
    // to axisTop at axisLeft.
    c.line(p, {a.axisRight, a.bottomY}, {a.firstX, a.bottomY}, AxisColour);
    c.line(p, {a.axisLeft, a.bottomY}, {a.axisLeft, a.axisTop}, AxisColour);
}

void drawLabels(const GraphState& g, GraphCanvas& c, int s)
{
    const int p = panelOf(g, s);
    if (p < 0)
        return;
    const PanelArea& a = panelArea(p);
    const float lower = g.GraphScales[RangeRow + s][RangeLower];
    const float upper = g.GraphScales[RangeRow + s][RangeUpper];
    const bool direction = s == WindDirection;
    // Small panels show only the two range ends. The large panel also gets intermediate labels and
    // a grey grid.
    if (!isLarge(p)) {
        c.text(p, {0, a.lowerLabelY}, labelText(lower), AxisColour);
        c.text(p, {0, a.upperLabelY}, labelText(upper), AxisColour);
        return;
    }
    // On the direction panel, both range ends get a " N" after them, and the lower one also gets a
    // "00" in front.
    c.text(p, {0, a.lowerLabelY},
           direction ? QStringLiteral("00") + labelText(lower) + QStringLiteral(" N") : labelText(lower), AxisColour);
    c.text(p, {0, a.upperLabelY}, direction ? labelText(upper) + QStringLiteral(" N") : labelText(upper),
           AxisColour);
    float v = upper;
    if (direction) {
        // The direction range is split into eighths stepping down from the upper end, with labels
        // at y = 560 to 2060 (seven of them). A value that is not a compass point repeats the last
        // named label. For example, with a range of 0 to 360 the step is 45, and the labels run
        // from "315 nw" down to "045 ne".
        const float e = (upper - lower) / 8;
        QString last;
        for (int y = 560; y <= 2110; y += 250) {
            v -= e;
            const QString label = compassLabel(v);
            if (!label.isEmpty())
                last = label;
            c.text(p, {0, double(y)}, last, AxisColour);
        }
        // Eight grid lines, at y = 400, 649, and so on up to 2143.
        for (int y = 400; y <= 2150; y += 249)
            c.line(p, {490, double(y)}, {6432, double(y)}, GridColour);
    } else {
        // Other series use tenths of the range: nine labels at y = 500 to 2100, and ten grid lines
        // at y = 400 to 2200.
        const float e = (upper - lower) / 10;
        for (int y = 500; y <= 2100; y += 200) {
            v -= e;
            c.text(p, {0, double(y)}, labelText(v), AxisColour);
        }
        for (int y = 400; y <= 2300; y += 200)
            c.line(p, {490, double(y)}, {6432, double(y)}, GridColour);
    }
}

bool skipped(int s, float v0, float v1)
{
    switch (s) {
    case AverageWind:
    // Average wind and rain skip a segment only when both of its ends are 0. The gust skips one
    // whenever its end point is 0.
    case RainLastHour: return v0 == 0 && v1 == 0;
    case Gust: return v1 == 0;
    default: return false;
    }
}

void drawCurve(const GraphState& g, GraphCanvas& c, int s)
{
    const int n = countOf(g, s);
    const int p = panelOf(g, s);
    // At least two points are needed to make a segment.
    if (n <= 1 || p < 0)
        return;
    const CurveMapping m(p, n, g.GraphScales[RangeRow + s][RangeLower], g.GraphScales[RangeRow + s][RangeUpper]);
    // A range that gives a non-finite vertical factor or horizontal step, or a count that does the
    // same, draws nothing.
    if (!std::isfinite(m.verticalFactor()) || !std::isfinite(m.horizontalStep()))
        return;
    const float* v = g.GraphSeries[s];
    const Rgb colour = seriesColour(s);
    const Rgb calm = isLarge(p) ? GridColour : Rgb{0, 0, 0};
    for (int t = 1; t < n; ++t) {
        if (g.GraphTimes[t].trimmed() == QLatin1String("??") || skipped(s, v[t], v[t + 1]))
            continue;
        const double x0 = m.x(t), x1 = m.x(t + 1);
        const double y1 = m.y(v[t + 1]);
        // The gust is drawn as a horizontal mark at the height of its end point, spanning the
        // segment plus 2 twips on each side. The lines sit at y, y + 6 and y + 11. It is not a
        // line that joins the points.
        if (s == Gust) {
            const double y = std::floor(y1);
            const double l = std::floor(x0 - 2), r = std::floor(x1 + 2);
            c.line(p, {l, y}, {r, y}, colour);
            c.line(p, {l, y + 11}, {r, y + 11}, colour);
            c.line(p, {l, y + 6}, {r, y + 6}, colour);
            c.line(p, {std::floor(x0 + 2), y}, {r, y}, colour);
            c.line(p, {l, y}, {std::floor(x1 - 2), y}, colour);
        } else if (s == WindDirection) {
            // A direction of exactly 360 is drawn as a single line in the colour named calm: grid
            // grey on the large panel, black on a small one. Other directions get three bars, at y
            // and 11 twips above and below it.
            if (v[t + 1] == 360.0f) {
                c.line(p, {x0, y1}, {x1, y1}, calm);
            } else {
                const double y = std::floor(y1);
                const double l = std::floor(x0 - 2), r = std::floor(x1 + 2);
                c.line(p, {l, y}, {r, y}, colour);
                c.line(p, {l, y + 11}, {r, y + 11}, colour);
                c.line(p, {l, y - 11}, {r, y - 11}, colour);
            }
        } else {
            // Every other series is a line from one point to the next.
            c.line(p, {x0, m.y(v[t])}, {x1, y1}, colour);
        }
    }
}

}  // namespace

Rgb seriesColour(int s)
{
    switch (s) {
    case DewPoint: return Magenta;
    case Gust: return Yellow;
    case IndoorTemp:
    case IndoorHum: return LightRed;
    default: return Cyan;
    }
}

QString compassLabel(float value)
{
    // The value is rounded to three decimals so that a float such as 44.99999 still equals 45 in
    // the checks below.
    const double v = num::roundHalfEven(value, 3, num::Precision::Single);
    // The 45 and 90 labels carry a leading zero. The others come from the table.
    if (v == 45)
        return QStringLiteral("045 ne");
    if (v == 90)
        return QStringLiteral("090 E");
    static const struct {
        int degrees;
        const char* suffix;
    } named[] = {{135, " se"}, {180, " S"}, {225, " sw"}, {270, " W"}, {315, " nw"}};
    for (const auto& n : named)
        if (v == n.degrees)
            return QString::number(n.degrees) + QLatin1String(n.suffix);
    return {};
}

void newdata(GraphState& g, GraphCanvas& canvas, GraphRunFlags& flags, const NewdataHooks& hooks)
{
    for (int p = 0; p < PanelCount; ++p)
        canvas.clear(p);
    for (int p = 0; p < PanelCount; ++p)
        drawAxes(canvas, p);
    const PanelArea& large = panelArea(0);
    // Hour ticks are written only on panel 0, at the lower-label height.
    for (int x : hourTicks(g.numsamples))
        canvas.text(0, {double(x), large.lowerLabelY}, TickMark, AxisColour);

    // Runs before the labels, because drawLabels and drawCurve read the range rows that it writes.
    PrepareGraphRanges(g);
    for (int s = 0; s <= WindDirection; ++s)
        drawLabels(g, canvas, s);

    // The display button is turned on only once the program is fully started and no FTP upload is
    // running.
    if (flags.fullystarted && !flags.ftpUploadRuns && hooks.setDisplayButton)
        hooks.setDisplayButton(true);

    if (flags.GraphDrawing) {
        // grmax is clamped to -1 to SeriesCount - 1. A value of -1 draws no curves.
        const int last = std::clamp(g.grmax, -1, SeriesCount - 1);
        for (int s = 0; s <= last; ++s)
            drawCurve(g, canvas, s);
    }

    if (hooks.restorePointer)
        hooks.restorePointer();
    // Called on every pass, including when curve drawing is switched off.
    flags.policy.routineDone();
}

}  // namespace graphs
