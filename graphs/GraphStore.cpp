/*
 * Turns each minute's value-box readings into one new point per series. boxReadings captures what
 * every box shows, minuteValue chooses the value to store, and appendPoint adds it, shifting a
 * full series and widening its display range. takeMinutePoints does this for all ten series, then
 * pulls the ranges back to the stored points and fixes the direction's scale, while gustHour
 * mirrors the stored gust points in station units. updategraphs drives one minute in order: the
 * points, the gust of the last hour, the redraw, the completion report, and then the
 * rain-since-midnight file.
 */
#include "graphs/GraphStore.h"

#include "station/StationReading.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "graphs/GraphText.h"
#include "graphs/RainSinceMidnight.h"
#include "formatting/ReadingFormat.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

#include <algorithm>
#include <cmath>

namespace graphs {
namespace {

// The count slot is a float: NaN, zero or a negative count gives 0, a count of 1440 or more gives
// 1440, and a fraction is cut off, so 12.7 gives 12.
int clampedCount(float count)
{
    if (!(count > 0))
        return 0;
    return count >= float(Capacity) ? Capacity : int(count);
}

bool ranged(const GraphState& g, int s)
{
    // Only series up to grmax keep a moving display range; the direction's range is fixed at
    // 0..360 by takeMinutePoints.
    return s <= g.grmax && s != WindDirection;
}

}  // namespace

BoxReadings boxReadings(const CurrentConditions& cc, const qty::RainLastHour& rainLastHour)
{
    BoxReadings b;
    // A box counts as calm only when its sensor shows no error; the rain of the last hour is never
    // an error or calm, only a number.
    auto take = [&b](int s, const qty::Quantity& q, double number) {
        b[size_t(s)] = {q.error, q.is(qty::State::Calm) && !q.error, number};
    };
    take(OutdoorTemp, cc.outdoorTemp, fmt::boxNumber(cc.outdoorTemp));
    take(OutdoorHum, cc.outdoorHum, fmt::boxNumber(cc.outdoorHum));
    take(AverageWind, cc.averageWind, fmt::speedBoxNumber(cc.averageWind));
    take(Pressure, cc.pressure, fmt::pressureBoxNumber(cc.pressure));
    b[size_t(RainLastHour)] = {false, false, fmt::rainLastHourBoxNumber(rainLastHour)};
    take(DewPoint, cc.dewPoint, fmt::boxNumber(cc.dewPoint));
    take(Gust, cc.gust, fmt::speedBoxNumber(cc.gust));
    take(WindDirection, cc.averageDirection, fmt::directionBoxNumber(cc.averageDirection));
    take(IndoorTemp, cc.indoorTemp, fmt::boxNumber(cc.indoorTemp));
    take(IndoorHum, cc.indoorHum, fmt::boxNumber(cc.indoorHum));
    return b;
}

float minuteValue(const GraphState& g, int s, const BoxReadings& boxes, double& peakgust)
{
    const BoxReading& box = boxes[size_t(s)];
    // The newest point is found through the clamped count, so a count slot above 1440 still reads
    // slot 1440.
    if (box.error)
        return g.GraphSeries[s][clampedCount(g.GraphSeries[s][0])];
    if (box.calm)
        return 0;
    float v = float(box.number);
    if (s == Gust) {
        v = float(peakgust);
        peakgust = 0;
    } else if (s == WindDirection) {
        v = boxes[size_t(AverageWind)].calm ? 360.0f : float(box.number);
    }
    // A NaN or infinite number from a box is stored as 0.
    return std::isfinite(v) ? v : 0.0f;
}

bool appendPoint(GraphState& g, int s, float v, const QString& label)
{
    float* series = g.GraphSeries[s];
    // A count above 1440 is pulled back first, so the shift below starts from a full series.
    if (series[0] > float(Capacity))
        series[0] = float(Capacity);
    // The scale check comes before any write: a rejected value leaves the series, the times,
    // numsamples and the range untouched, and the caller then does not push its gust.
    if (v > g.GraphScales[s][ScaleMax] || v < g.GraphScales[s][ScaleMin])
        return false;
    // While no series has taken a point yet, the oldest-time caption takes the first five
    // characters of this label.
    if (g.numsamples == 0)
        g.panels.gLabel13.Caption = label.left(5);
    const int count = clampedCount(series[0]);
    if (count < Capacity) {
        series[0] = float(count + 1);
        series[count + 1] = v;
        // Only the outdoor-temperature series writes the time labels, so GraphTimes[p] belongs to
        // point p of that series.
        if (s == OutdoorTemp)
            g.GraphTimes[count + 1] = fixedLabel(label);
        g.numsamples = count + 1;
    } else {
        // A full series moves slots 2..1440 down one place, dropping the oldest point and freeing
        // slot 1440; numsamples keeps its value.
        std::move(series + 2, series + Slots, series + 1);
        series[Capacity] = v;
        if (s == OutdoorTemp) {
            std::move(g.GraphTimes + 2, g.GraphTimes + Slots, g.GraphTimes + 1);
            g.GraphTimes[Capacity] = fixedLabel(label);
            if (g.GraphTimes[1].trimmed() != QLatin1String("??"))
                g.panels.gLabel13.Caption = g.GraphTimes[1].left(5);
        }
    }
    if (ranged(g, s)) {
        float* range = g.GraphScales[RangeRow + s];
        // Both tests include equality, so from the inverted start that ResetGraphRanges leaves,
        // the first stored point sets both ends to itself.
        if (v <= range[RangeLower])
            range[RangeLower] = v;
        if (v >= range[RangeUpper])
            range[RangeUpper] = v;
    }
    return true;
}

void takeMinutePoints(GraphState& g, const BoxReadings& boxes, double& peakgust, double& peakgustms,
                      const QString& label)
{
    for (int s = 0; s < SeriesCount; ++s) {
        // The gust point's station-unit twin, taken the way minuteValue
        // takes the point: an error repeats, "Calm" is 0, else the peak.
        double gustMs = 0;
        // The station-unit gust is worked out before minuteValue resets peakgust, and peakgustms
        // is reset in the same cases, so both peaks restart together.
        if (s == Gust) {
            const BoxReading& box = boxes[size_t(Gust)];
            if (box.error) {
                gustMs = g.gustHour.newest();
            } else if (!box.calm) {
                gustMs = peakgustms;
                peakgustms = 0;
            }
        }
        const float v = minuteValue(g, s, boxes, peakgust);
        // The gust history takes a value only when the store took the point, so it matches the
        // stored gust points one for one.
        if (appendPoint(g, s, v, label) && s == Gust)
            g.gustHour.push(gustMs);
        if (!ranged(g, s))
            continue;
        // Every ranged series scans slots 1..numsamples, the count of the last series that took a
        // point.
        const int n = std::clamp(g.numsamples, 0, Capacity);
        const float* series = g.GraphSeries[s];
        // Starting from 10000 and -10000, the ends can only move inward: a lower end of 5 with a
        // smallest point of 8 becomes 8. With no points the ends become 10000 and -10000, an
        // inverted range.
        float smallest = 10000, largest = -10000;
        for (int p = 1; p <= n; ++p) {
            smallest = std::min(smallest, series[p]);
            largest = std::max(largest, series[p]);
        }
        float* range = g.GraphScales[RangeRow + s];
        if (smallest >= range[RangeLower])
            range[RangeLower] = smallest;
        if (largest <= range[RangeUpper])
            range[RangeUpper] = largest;
    }
    // The direction's scale and range are rewritten after every minute, whatever the loop or a
    // loaded table left there.
    g.GraphScales[WindDirection][ScaleMin] = 0;
    g.GraphScales[WindDirection][ScaleMax] = 360;
    g.GraphScales[RangeRow + WindDirection][RangeLower] = 0;
    g.GraphScales[RangeRow + WindDirection][RangeUpper] = 360;
}

void seedGustHour(GraphState& g, double wcorr)
{
    g.gustHour.clear();
    const int n = std::clamp(g.numsamples, 0, Capacity);
    // Starts 60 points before the newest, so at most 61 points are taken: with 100 points it takes
    // points 40..100, dividing each by wcorr to get back to station units; a wcorr of 0 or less
    // leaves the values as stored.
    for (int p = std::max(1, n - (GustHour::Window - 1)); p <= n; ++p)
        g.gustHour.push(wcorr > 0 ? g.GraphSeries[Gust][p] / wcorr : g.GraphSeries[Gust][p]);
}

void updateGustOfLastHour(GraphState& g, MainWindowLive& live, const UnitState& units)
{
    // The points were gusts in the units of their day; shown as the gust
    // box shows a gust now (to one decimal, none below 0.2).
    const GustHour& hour = g.gustHour;
    // -10000 marks an empty history and falls to the else branch below.
    float m = -10000;
    if (hour.count > 0)
        m = float(num::roundHalfEven(*std::max_element(hour.ms, hour.ms + hour.count) * units.wcorr, 1));
    g.windgustgetmax = m;
    g.gustOfLastHour.set(m, units);
    // From 0.2 upward, the gust becomes the gauge's maximum and, rounded to a whole number, its
    // top label; below that the gauge shows 0 on a scale of 1.
    if (m >= 0.2f) {
        live.Gauge1Max = m;
        live.gaugeTop = num::roundHalfEven(m, 0, num::Precision::Single);
    } else {
        live.Gauge1Max = 1;
        live.Gauge1Value = 0;
        live.gaugeTop = 0;
    }
}

qty::Quantity gustOfLastHourNow(const GraphState& g, double peakSinceMs)
{
    qty::Quantity now = g.gustOfLastHour;
    // While the gust of the last hour is unset, the peak alone is not shown.
    if (now.is(qty::State::None))
        return now;
    // As the point will hold it: to one decimal in the unit shown.
    const float peak = float(num::roundHalfEven(peakSinceMs * now.units.wcorr, 1));
    // The peak can only raise the value: a peak of 12.3 against 14.0 leaves 14.0.
    if (peak > float(now.value))
        now.value = peak;
    return now;
}

void updategraphs(GraphUpdateContext& ctx)
{
    GraphRunFlags& f = ctx.flags;
    // A synchronising LAN client skips the whole update, including the reset of MissedGraph.
    if (f.syncing)
        return;
    GraphState& g = ctx.graph;
    if (ctx.setDisplayButton)
        ctx.setDisplayButton(false);
    // Resetting MissedGraph tells the watchdog that an update ran.
    g.MissedGraph = 0;

    // One label serves every series this minute; the newest-time caption takes its first five
    // characters.
    const QString label = minuteLabel(fmt::clockTime(ctx.clock), ctx.clock.dtvar.date(), ctx.computerYear);
    g.panels.gLabel14.Caption = label.left(5);
    takeMinutePoints(g, boxReadings(ctx.cc, ctx.rainLastHour), ctx.cc.peakgust, ctx.cc.peakgustms, label);
    // Runs after takeMinutePoints, which has just pushed this minute's gust into gustHour.
    updateGustOfLastHour(g, ctx.live, ctx.units);

    // The redraw follows the new points; then the graphs are flagged as displayed and the policy
    // is told that the routine completed.
    if (ctx.newdata)
        ctx.newdata();
    f.GraphsDisplayed = true;
    f.policy.routineDone();

    // A LAN client stops here, before the rain file, so its rain since midnight keeps its last
    // value.
    if (f.lanClient)
        return;
    // A file held by another program skips the rain step for this minute only, with one log
    // message; rainslm keeps its last value.
    if (ctx.fileFree && !ctx.fileFree(ctx.rnslmPath)) {
        if (ctx.log)
            ctx.log(QStringLiteral(" rnslm.dat is held open by another program: rain since midnight not updated"));
        return;
    }
    bool writeFailed = false;
    QString unreadable;
    g.rainslm = updateRainSinceMidnight(ctx.rnslmPath, ctx.clock.dtvar, ctx.decoded.rainTotalDigits,
                                        ctx.decoded.rainTotalMM, &writeFailed, &unreadable);
    // An unreadable reference is logged and the count restarts from this reading; a failed write
    // is logged on every update in which it happens.
    if (!unreadable.isEmpty() && ctx.log)
        ctx.log(QStringLiteral(" The rain reference rnslm.dat was not used: ") + logText(unreadable)
                + QStringLiteral("; the rain since midnight counts from this reading"));
    if (writeFailed && ctx.log)
        ctx.log(QStringLiteral(" rnslm.dat could not be written"));
}

}  // namespace graphs
