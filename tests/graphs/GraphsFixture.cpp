/*
 * Builds the shared inputs of the graph tests: metric and imperial unit sets, a freshly arranged
 * store, a synthetic day of minute readings, hand-set series, and filters over what a
 * RecordingCanvas captured. newStore places series in panels before SetGraphScales and the picture
 * clicks run. dayMinute computes each reading in metric and converts it only when imperial is
 * asked. fillDay walks the minutes oldest first through dayMinute and graphs::takeMinutePoints,
 * the same store step a live minute takes. The canvas overrides append to ops, and lines, texts
 * and textAt only filter that list.
 */
#include "GraphsFixture.h"

#include "core/NumberText.h"
#include "graphs/GraphScales.h"
#include "graphs/GraphStore.h"
#include "graphs/GraphText.h"
#include "graphs/PanelSwitching.h"
#include "station/StationState.h"

#include <cmath>

UnitState metricUnits()
{
    UnitState u;
    u.wind = WindUnit::kph, u.pressure = PressureUnit::hpa, u.rain = RainUnit::mm, u.temp = TempUnit::C;
    u.wunit = QStringLiteral("km/h");
    u.bunit = QStringLiteral("hPa");
    u.runit = QStringLiteral("mm");
    u.tunit = QStringLiteral(" °C");
    return u;
}

UnitState imperialUnits()
{
    UnitState u;
    u.wind = WindUnit::knots, u.pressure = PressureUnit::inhg, u.rain = RainUnit::in, u.temp = TempUnit::F;
    u.wunit = QStringLiteral("KT");
    u.bunit = QStringLiteral("In.Hg");
    u.runit = QStringLiteral("In.");
    u.tunit = QStringLiteral(" °F");
    return u;
}

std::unique_ptr<GraphState> newStore(const UnitState& units)
{
    auto g = std::make_unique<GraphState>();
    // GraphSlots maps a series to a panel: series 5 and 8 go to panel 0, series 9 to panel 1 and
    // series 6 to panel 2, and the other slots keep what GraphState starts with.
    g->GraphSlots[5] = g->GraphSlots[8] = 0;
    g->GraphSlots[9] = 1;
    g->GraphSlots[6] = 2;
    graphs::SetGraphScales(*g, units);
    graphs::gPicture1_Click(*g, units, true, 1);
    graphs::gPicture1_Click(*g, units, true, 1);
    return g;
}

MinuteBoxes dayMinute(int m, bool imperial)
{
    const double pi = 3.14159265358979;
    // One full turn per 1440 minutes, so minute 720 is at pi and each slow curve repeats daily.
    const double day = 2 * pi * m / 1440.0;
    // Temperature swings between about 2 and 14 °C with a 0.4 ripple, and humidity moves against
    // it, so the pair stays plausible.
    const double temp = 8 + 6 * std::sin(day - 2.0) + 0.4 * std::sin(m / 7.0);
    const double hum = 72 - 18 * std::sin(day - 2.0) + 2 * std::sin(m / 11.0);
    // Dew point stays between 2 and 5 degrees below the temperature.
    const double dew = temp - 3.5 - 1.5 * std::sin(day);
    double wind = 12 + 9 * std::sin(day * 3) + 3 * std::sin(m / 3.0);
    if (m > 200 && m < 260)
        wind = 0;  // an hour of calm
    // A calm minute gets no gust; any other gust is at least 6 above the wind.
    const double gust = wind == 0 ? 0 : wind + 6 + 5 * std::fabs(std::sin(m / 5.0));
    const double pressure = 1008 + 6 * std::sin(day * 0.7) + 0.3 * std::sin(m / 17.0);
    double rain = 0;
    // Rain rises and falls over minutes 801..949 and peaks at minute 875, where
    // sin((875-800)·pi/150) = 1 gives 4.5 mm.
    if (m > 800 && m < 950)
        rain = 4.5 * std::sin((m - 800) * pi / 150);
    // The sum stays within 85..315 degrees before the fmod.
    const double direction = std::fmod(200 + 100 * std::sin(day * 2) + 15 * std::sin(m / 4.0) + 360, 360);
    const double inTemp = 20.5 + 0.8 * std::sin(day + 1);
    const double inHum = 45 + 5 * std::sin(day + 0.5);

    // Converters from metric: 10 °C gives 50 °F; km/h goes to m/s and then to knots; hPa goes to
    // inches of mercury; mm goes to inches.
    auto t = [&](double celsius) { return imperial ? celsius * 9 / 5 + 32 : celsius; };
    auto w = [&](double kph) { return imperial ? kph / 3.6 * 1.96936 : kph; };
    auto b = [&](double hpa) { return imperial ? hpa * 0.029528750668088 : hpa; };
    auto r = [&](double mm) { return imperial ? mm * 0.0393700787401575 : mm; };
    auto shown = [](double v, int decimals) { return num::shownValue(num::roundHalfEven(v, decimals)); };
    auto box = [](double number) { return graphs::BoxReading{false, false, number}; };
    // Calm differs from an ordinary box only in its second flag and a zero value; wind and gust
    // use it in the calm hour.
    const graphs::BoxReading calm{false, true, 0};

    MinuteBoxes boxes;
    graphs::BoxReadings& rd = boxes.readings;
    rd[0] = box(shown(t(temp), 1));
    rd[1] = box(shown(hum, 1));
    rd[2] = wind == 0 ? calm : box(shown(w(wind), 1));
    // Pressure and rain keep two decimals in inches and one in metric units.
    rd[3] = box(imperial ? shown(b(pressure), 2) : shown(b(pressure), 1));
    rd[4] = box(imperial ? shown(r(rain), 2) : shown(r(rain), 1));
    rd[5] = box(shown(t(dew), 1));
    rd[6] = gust == 0 ? calm : box(shown(w(gust), 1));
    // The direction is truncated to whole degrees, and the box carries that same integer.
    boxes.direction = int(direction);
    rd[7] = box(boxes.direction);
    rd[8] = box(shown(t(inTemp), 1));
    rd[9] = box(shown(inHum, 1));
    // The peak gust is rounded to one decimal in display units and does not pass through
    // shownValue.
    boxes.peakgust = num::roundHalfEven(w(gust), 1);
    return boxes;
}

void fillDay(GraphState& g, bool imperial, int minutes, const QDateTime& end)
{
    for (int m = 0; m < minutes; ++m) {
        // The stretch always ends at minute 1439 of the synthetic day: with minutes = 300, m = 0
        // reads minute 1140 and m = 299 reads minute 1439.
        const MinuteBoxes b = dayMinute((1440 - minutes + m) % 1440, imperial);
        double peak = b.peakgust;
        // The last point (m = minutes - 1) is stamped at end, and each earlier point one minute
        // before the next.
        const QDateTime at = end.addSecs(60 * (m - minutes + 1));
        const QString label = graphs::minuteLabel(at.toString(QStringLiteral("HH:mm:ss")), at.date(),
                                                  at.date().year());
        // The knots or km/h factor is divided back out, so peakMs is in m/s.
        double peakMs = b.peakgust / (imperial ? 1.96936 : 3.6);  // the gust in m/s
        graphs::takeMinutePoints(g, b.readings, peak, peakMs, label);
        // The first five characters of the label, "HH:mm".
        g.panels.gLabel14.Caption = label.left(5);
    }
}

void setSeries(GraphState& g, int s, const std::vector<float>& points)
{
    // Element 0 holds the point count and the points occupy 1..n.
    g.GraphSeries[s][0] = float(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        g.GraphSeries[s][i + 1] = points[i];
        // Only empty labels are filled, so labels already set survive; point i + 1 gets minute i %
        // 60, e.g. i = 3 gives "10:03:30 12/14/2026".
        if (g.GraphTimes[i + 1].isEmpty())
            g.GraphTimes[i + 1] = graphs::fixedLabel(QStringLiteral("10:%1:30 12/14/2026").arg(i % 60, 2, 10, QLatin1Char('0')));
    }
}

std::vector<DrawOp> RecordingCanvas::lines(int panel, Rgb colour) const
{
    std::vector<DrawOp> out;
    for (const DrawOp& o : ops)
        if (o.kind == DrawOp::Line && o.panel == panel && o.colour == colour)
            out.push_back(o);
    return out;
}

std::vector<DrawOp> RecordingCanvas::texts(int panel) const
{
    std::vector<DrawOp> out;
    for (const DrawOp& o : ops)
        if (o.kind == DrawOp::Text && o.panel == panel)
            out.push_back(o);
    return out;
}

QString RecordingCanvas::textAt(int panel, double x, double y) const
{
    QString found;
    for (const DrawOp& o : ops)
        if (o.kind == DrawOp::Text && o.panel == panel && o.a == QPointF(x, y))
            found = o.text;
    return found;
}
