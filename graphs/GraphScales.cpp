/*
 * Keeps the scale table of the graphs. SetGraphScales picks each quantity's default scale from its
 * display unit, copies the defaults into the series' scale rows and restarts the display ranges
 * through ResetGraphRanges. Before a redraw, PrepareGraphRanges joins the ranges of series drawn
 * on one axis, pushes each end outward onto its scale's grid with gridAtOrAbove and gridAtOrBelow,
 * and opens any flat range by one step.
 */
#include "graphs/GraphScales.h"

#include "core/Units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace graphs {
namespace {

// No default scale has more than a few thousand grid values; a table loaded
// from a file could ask for far more.
constexpr int MaxGridSteps = 100000;

struct Defaults {
    float min, max, step;
};

// Copies one default scale into a quantity's three fields; SetGraphScales calls it only when the
// unit names a scale.
void take(Defaults d, float& min, float& max, float& step)
{
    min = d.min;
    max = d.max;
    step = d.step;
}

// Each unit's scale; with no unit of a group the scale stays.
std::optional<Defaults> scaleOf(WindUnit u)
{
    switch (u) {
    case WindUnit::ms: return Defaults{0, 60, 0.5f};
    case WindUnit::kph: return Defaults{0, 333, 0.5f};
    case WindUnit::mph: return Defaults{0, 150, 0.5f};
    case WindUnit::knots: return Defaults{0, 120, 0.5f};
    case WindUnit::None: break;
    }
    // A unit of None lands here, so the caller leaves that quantity's previous minimum, maximum
    // and step in place.
    return std::nullopt;
}

std::optional<Defaults> scaleOf(PressureUnit u)
{
    switch (u) {
    case PressureUnit::mb:
    // Millibars and hectopascals share one scale, the two units being the same size.
    case PressureUnit::hpa: return Defaults{794, 1051, 1};
    case PressureUnit::inhg: return Defaults{22, 32, 0.05f};
    case PressureUnit::None: break;
    }
    return std::nullopt;
}

std::optional<Defaults> scaleOf(RainUnit u)
{
    switch (u) {
    case RainUnit::mm: return Defaults{0, 1000, 1};
    case RainUnit::in: return Defaults{0, 41, 0.05f};
    case RainUnit::None: break;
    }
    return std::nullopt;
}

std::optional<Defaults> scaleOf(TempUnit u)
{
    switch (u) {
    case TempUnit::C: return Defaults{-40, 60, 0.5f};
    case TempUnit::F: return Defaults{-40, 140, 0.5f};
    case TempUnit::None: break;
    }
    return std::nullopt;
}

void setRow(GraphState& g, int row, float min, float max, float step)
{
    g.GraphScales[row][ScaleMin] = min;
    g.GraphScales[row][ScaleMax] = max;
    g.GraphScales[row][ScaleStep] = step;
}

bool walkable(float min, float max, float step)
{
    // Rejects scales the grid walks cannot step through: a bound that is NaN or infinite, or a
    // step of zero or less.
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(step) && step > 0;
}

// A grid value rounded to 4 decimals (grid values never fall on a half).
double grid(double v)
{
    // Rounding removes the drift of adding a float step to a double: 22 plus 0.05 taken twenty
    // times lands a hair above 23, and rounding to 4 decimals gives 23 again.
    return std::nearbyint(v * 10000.0) / 10000.0;
}

// Every upper end of the group becomes the group's largest, every lower end
// its smallest.
void share(GraphState& g, std::initializer_list<int> rows)
{
    // Starts from the first listed row, so the list must not be empty; lower ends 3, -2, 5 and
    // upper ends 20, 18, 25 all become -2 and 25.
    float lower = g.GraphScales[*rows.begin()][RangeLower];
    float upper = g.GraphScales[*rows.begin()][RangeUpper];
    for (int r : rows) {
        lower = std::min(lower, g.GraphScales[r][RangeLower]);
        upper = std::max(upper, g.GraphScales[r][RangeUpper]);
    }
    for (int r : rows) {
        g.GraphScales[r][RangeLower] = lower;
        g.GraphScales[r][RangeUpper] = upper;
    }
}

int lastRanged(const GraphState& g)
{
    // grmax is clamped to -1..9, so the loops of PrepareGraphRanges stay inside rows 0..9 and do
    // not run at all when grmax is negative.
    return std::clamp(g.grmax, -1, SeriesCount - 1);
}

}  // namespace

std::optional<float> gridAtOrAbove(float min, float max, float step, float value)
{
    if (!walkable(min, max, step))
        return std::nullopt;
    // Walks up from min one step at a time, stopping past max or after MaxGridSteps values; on a
    // pressure scale 794..1051 with step 1, the value 1013.4 gives 1014, and a value above max
    // finds nothing.
    double v = min;
    for (int i = 0; v <= max && i < MaxGridSteps; ++i, v += step) {
        const double r = grid(v);
        if (r >= value)
            return float(r);
    }
    return std::nullopt;
}

std::optional<float> gridAtOrBelow(float min, float max, float step, float value)
{
    if (!walkable(min, max, step))
        return std::nullopt;
    // The mirror walk down from max: on the same pressure scale 1012.7 gives 1012, and a value
    // below min finds nothing.
    double v = max;
    for (int i = 0; v >= min && i < MaxGridSteps; ++i, v -= step) {
        const double r = grid(v);
        if (r <= value)
            return float(r);
    }
    return std::nullopt;
}

void SetGraphScales(GraphState& g, const UnitState& u)
{
    if (const auto d = scaleOf(u.wind))
        take(*d, g.grwmin, g.grwmax, g.grwtic);
    if (const auto d = scaleOf(u.pressure))
        take(*d, g.grbmin, g.grbmax, g.grbtic);
    if (const auto d = scaleOf(u.rain))
        take(*d, g.grrmin, g.grrmax, g.grrtic);
    if (const auto d = scaleOf(u.temp))
        take(*d, g.grtmin, g.grtmax, g.grttic);

    // The rows are written after all four quantities are settled: the temperatures, wind speeds,
    // pressure and rain take their quantity's scale, while the humidities and the direction get
    // fixed scales of 0..100 and 0..360, step 1.
    for (int row : {OutdoorTemp, IndoorTemp, DewPoint})
        setRow(g, row, g.grtmin, g.grtmax, g.grttic);
    for (int row : {AverageWind, Gust})
        setRow(g, row, g.grwmin, g.grwmax, g.grwtic);
    setRow(g, Pressure, g.grbmin, g.grbmax, g.grbtic);
    setRow(g, RainLastHour, g.grrmin, g.grrmax, g.grrtic);
    setRow(g, OutdoorHum, 0, 100, 1);
    setRow(g, IndoorHum, 0, 100, 1);
    setRow(g, WindDirection, 0, 360, 1);
    // The ranges restart from the new scale ends, so none keeps an end from the old units.
    ResetGraphRanges(g);
}

void ResetGraphRanges(GraphState& g)
{
    for (int s = 0; s < SeriesCount; ++s) {
        // Only series 0..3 get their panels back; the GraphSlots entries of the other series keep
        // their panel.
        if (s < 4)
            g.GraphSlots[s] = s;
        g.GraphSeries[s][0] = 0;
        g.GraphScales[RangeRow + s][RangeLower] = g.GraphScales[s][ScaleMax];
        g.GraphScales[RangeRow + s][RangeUpper] = g.GraphScales[s][ScaleMin];
    }
    for (int s : {AverageWind, RainLastHour, Gust})
        g.GraphScales[RangeRow + s][RangeLower] = 0;
}

void PrepareGraphRanges(GraphState& g)
{
    // With indoor values drawn (grmax 9), the indoor temperature joins the outdoor-temperature and
    // dew-point range and the two humidities share one range; otherwise only outdoor temperature
    // and dew point are joined.
    if (g.grmax >= IndoorHum) {
        share(g, {RangeRow + OutdoorTemp, RangeRow + DewPoint, RangeRow + IndoorTemp});
        share(g, {RangeRow + OutdoorHum, RangeRow + IndoorHum});
    } else {
        share(g, {RangeRow + OutdoorTemp, RangeRow + DewPoint});
    }
    share(g, {RangeRow + AverageWind, RangeRow + Gust});

    // The ends are shared before they are widened, so the rows of a group that hold the same
    // scale, as SetGraphScales gives them, widen to the same grid values.
    const int last = lastRanged(g);
    for (int s = 0; s <= last; ++s) {
        const float* scale = g.GraphScales[s];
        float& upper = g.GraphScales[RangeRow + s][RangeUpper];
        // An end outside its scale gets nullopt and is left as it is.
        if (const auto r = gridAtOrAbove(scale[ScaleMin], scale[ScaleMax], scale[ScaleStep], upper))
            upper = *r;
    }
    for (int s = 0; s <= last; ++s) {
        const float* scale = g.GraphScales[s];
        float& lower = g.GraphScales[RangeRow + s][RangeLower];
        if (const auto r = gridAtOrBelow(scale[ScaleMin], scale[ScaleMax], scale[ScaleStep], lower))
            lower = *r;
    }
    // Runs after widening: a range whose ends met, for example 20 and 20 with a step of 0.5,
    // becomes 20 to 20.5, so it spans one grid step.
    for (int s = 0; s <= last; ++s) {
        float* range = g.GraphScales[RangeRow + s];
        if (range[RangeLower] == range[RangeUpper])
            range[RangeUpper] += g.GraphScales[s][ScaleStep];
    }
}

}  // namespace graphs
