/*
 * Turns the pointer's twip position into a slot of the stored series and formats that slot's
 * values and time into the large panel's tooltip. The first seven characters of the large caption
 * choose the one to three series read; readoutPoint maps x to a slot, and gPicture1_MouseMove
 * stores the text in GraphState.
 */
#include "graphs/GraphReadout.h"

#include "graphs/GraphText.h"

#include <cmath>

namespace graphs {
namespace {

int countOf(const GraphState& g, int s)
{
    // Slot 0 of each series holds its point count; the negated test also turns NaN into 0, and the
    // count is clamped to Capacity.
    const float c = g.GraphSeries[s][0];
    if (!(c > 0))
        return 0;
    return c >= float(Capacity) ? Capacity : int(c);
}

QString value(const GraphState& g, int s, int point)
{
    return readoutText(g.GraphSeries[s][point]);
}

}  // namespace

std::optional<int> readoutPoint(const GraphState& g, int s, float x)
{
    const int n = countOf(g, s);
    if (n <= 1)
        return std::nullopt;
    // d x n / 5932, multiplied first: at x = 6432 the offset is exactly n
    // for every n (in 32-bit floats, n / 5932 x 5932 falls short for some).
    const double d = double(x - 500.0f);
    // With n = 1440 and x = 3466: d = 2966, 2966 x 1440 / 5932 = 720, so point 721.
    const double offset = std::floor(d * n / 5932.0);
    // Left of 500, NaN, or at x = 6432 (offset n, point n + 1) gives nothing.
    if (!(offset >= 0) || offset + 1 > n)
        return std::nullopt;
    return int(offset) + 1;
}

std::optional<QString> graphReadout(const GraphState& g, const QString& largeCaption, QPointF at)
{
    const float x = float(at.x()), y = float(at.y());
    if (!(x >= 500 && x <= 6432 && y >= 400 && y <= 2350))
        return std::nullopt;
    const QString kind = largeCaption.left(7);
    int first = -1, second = -1, third = -1;
    QString firstName, secondName, thirdName;
    if (kind == QLatin1String("Tempera")) {
        first = OutdoorTemp, second = IndoorTemp, third = DewPoint;
        firstName = QStringLiteral("Outdoor"), secondName = QStringLiteral(" Indoor"), thirdName = QStringLiteral(" Dew");
    } else if (kind == QLatin1String("Humidit")) {
        first = OutdoorHum, second = IndoorHum;
        firstName = QStringLiteral("Outdoor"), secondName = QStringLiteral(" Indoor");
    } else if (kind == QLatin1String("Wind Sp")) {
        first = AverageWind, second = Gust;
        firstName = QStringLiteral("Average"), secondName = QStringLiteral(" Gust");
    } else if (kind == QLatin1String("Baromet")) {
        first = Pressure;
    } else if (kind == QLatin1String("Rainfal")) {
        first = RainLastHour;
    } else if (kind == QLatin1String("Wind Di")) {
        first = WindDirection;
    } else {
        return std::nullopt;
    }

    const auto p = readoutPoint(g, first, x);
    if (!p)
        return std::nullopt;
    QString text = value(g, first, *p);
    int timePoint = *p;
    if (second >= 0) {
        const auto q = readoutPoint(g, second, x);
        // Without a point in the second series, the first value alone is returned, with no names
        // or time.
        if (!q)
            return text;
        // The names carry their own leading blanks, so the parts join without extra spacing.
        text = firstName + text + secondName + value(g, second, *q);
        if (third >= 0)
            text += thirdName + value(g, third, *q);
        // With two series the time comes from the second series' slot.
        timePoint = *q;
    }
    // A stored direction of exactly 360 reads as "Nil Wind" in place of the number.
    if (first == WindDirection && g.GraphSeries[WindDirection][*p] == 360.0f)
        text = QStringLiteral("Nil Wind");
    // The first five characters of the fixed-width time label.
    return text + QStringLiteral(" at ") + fixedLabel(g.GraphTimes[timePoint]).left(5);
}

bool gPicture1_MouseMove(GraphState& g, QPointF at)
{
    const auto text = graphReadout(g, g.panels.gLabel12[0].Caption, at);
    if (!text)
        return false;
    // Only a formed text replaces the tooltip; otherwise it keeps its text and false is returned.
    g.panels.LargeToolTip = *text;
    return true;
}

}  // namespace graphs
