/*
 * Keeps the wind rose's history and turns it into drawings. Readings go in through addWindReading,
 * which fills ring buffers of directions and speeds whose element 0 holds the count, and through
 * DrawWindHistory, which sets the six marker line ends. roseFigure turns the history into dots and
 * marker lines; the paint functions draw the face and then the figure over it. A direction d sits
 * at the rose's angle 540 - d, with sine on x and cosine on y: 0 points up and 90 points right.
 * Tables cache the whole-degree points that the markers and dots take.
 */
#include "graphs/WindHistory.h"

#include "graphs/GraphCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace graphs {
namespace {

// The rose's angles use this value of pi.
constexpr double Pi = 3.141592;
constexpr QPointF Centre = RoseCentre;

// Reads the count kept in element 0: NaN, zero or a negative value gives 0, anything at or above
// WindCapacity gives the capacity, and other values truncate (3.7 gives 3).
int countOf(double c)
{
    if (!(c > 0))
        return 0;
    return c >= WindCapacity ? WindCapacity : int(c);
}

// Elements 1..WindCapacity hold the values, oldest first, so the array needs WindCapacity + 1
// slots. Below capacity the value goes after the last one and the count grows. At capacity
// everything shifts down one slot, dropping element 1 (the oldest), and the new value goes last.
template <typename T>
void push(T* ring, T value)
{
    const int n = countOf(double(ring[0]));
    if (n < WindCapacity) {
        ring[n + 1] = value;
        ring[0] = T(n + 1);
    } else {
        std::move(ring + 2, ring + WindCapacity + 1, ring + 1);
        ring[WindCapacity] = value;
    }
}

// A direction as the whole number of degrees the markers take.
int wholeDegrees(double v)
{
    // A non-finite direction counts as 0. The clamp keeps the conversion to int in range.
    if (!std::isfinite(v))
        return 0;
    return int(std::nearbyint(std::clamp(v, -1e6, 1e6)));
}

// A marker's points at a whole number of degrees: on the rim (radius 560)
// and beyond it (680). The markers move on every wind reading, to one of a
// few hundred angles: those are worked out once.
struct MarkerPoints {
    QPointF rim, beyond;
};

MarkerPoints markerPoints(int degrees)
{
    // Markers use the angle 540 - direction ± spread. Directions 0..359 with a spread of up to 5
    // give 176..545; for example, 359 with spread 5 gives 181 - 5 = 176. Other angles are worked
    // out directly.
    constexpr int First = 540 - 359 - 5, Last = 540 + 5;  // directions 0..359, spread up to 5
    if (degrees < First || degrees > Last)
        return {rosePoint(560, degrees), rosePoint(680, degrees)};
    static const std::array<MarkerPoints, Last - First + 1> table = [] {
        std::array<MarkerPoints, Last - First + 1> t;
        for (int d = First; d <= Last; ++d)
            t[size_t(d - First)] = {rosePoint(560, d), rosePoint(680, d)};
        return t;
    }();
    return table[size_t(degrees - First)];
}

// j is on the rim at the direction; k and l lie beyond the rim at plus and minus spread. The three
// lines form a triangle whose tip touches the rim.
void marker(double direction, int spread, MarkerLine& jl, MarkerLine& kl, MarkerLine& jk)
{
    const int d = 540 - wholeDegrees(direction);
    const QPointF j = markerPoints(d).rim, k = markerPoints(d + spread).beyond, l = markerPoints(d - spread).beyond;
    jl = {j, l};
    kl = {k, l};
    jk = {j, k};
}

// The sine and cosine of a whole number of degrees, as rosePoint works them
// out.
struct Turn {
    double sin, cos;
};

Turn turn(double degrees)
{
    // The table entries and rosePoint both go through this function with the same Pi, so a cached
    // point equals a directly computed one exactly. RoseFigure's exact comparison relies on this.
    const double a = degrees * Pi / 180;
    return {std::sin(a), std::cos(a)};
}

QPointF at(double radius, Turn t)
{
    return {Centre.x() + radius * t.sin, Centre.y() + radius * t.cos};
}

// A dot's point: its direction (0..359 as stored) taken from the rose's
// degrees 540 - direction. The dots of a full history move on every wind
// reading, to one of 360 angles: those are worked out once.
QPointF dotPoint(double radius, int direction)
{
    // Directions outside 0..359 give the same numbers through rosePoint, only without the table.
    if (direction < 0 || direction > 359)
        return rosePoint(radius, 540 - direction);
    static const std::array<Turn, 360> table = [] {
        std::array<Turn, 360> t;
        for (int d = 0; d < 360; ++d)
            t[size_t(d)] = turn(540 - d);
        return t;
    }();
    return at(radius, table[size_t(direction)]);
}

}  // namespace

QPointF rosePoint(double radius, double degrees)
{
    return at(radius, turn(degrees));
}

void addWindReading(WindHistory& h, double WindGValue, double wplotval)
{
    // A direction outside 0..359, or NaN, adds no direction while the speed is still pushed, so
    // the two histories can hold different counts. A non-finite speed is stored as 0.
    if (WindGValue >= 0 && WindGValue <= 359)
        push(h.WindDirHistory, qint16(std::nearbyint(WindGValue)));
    push(h.WindSpeedHistory, std::isfinite(wplotval) ? float(wplotval) : 0.0f);
}

void DrawWindHistory(WindHistory& h, double WindGValue, double WindAValue)
{
    marker(WindGValue, 5, h.Line17, h.Line16, h.Line18);
    marker(WindAValue, 3, h.Line21, h.Line19, h.Line20);
    h.markersVisible = true;
}

std::vector<WindDot> windDots(const WindHistory& h)
{
    std::vector<WindDot> dots;
    // With no speeds stored, largest stays -999 and smallest 999, so range is negative and every
    // dot gets intensity 0.
    const int speeds = countOf(h.WindSpeedHistory[0]);
    float largest = -999, smallest = 999;
    for (int i = 1; i <= speeds; ++i) {
        largest = std::max(largest, h.WindSpeedHistory[i]);
        smallest = std::min(smallest, h.WindSpeedHistory[i]);
    }
    const float range = largest - smallest;
    const int n = countOf(h.WindDirHistory[0]);
    dots.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        // The radius grows with the index, so the oldest dot is nearest the centre and the newest
        // lies at DotsReach. For example, n = 4 gives 127.5, 255, 382.5 and 510.
        const double r = double(i) * DotsReach / n;
        int intensity = 0;
        // Dot i takes the i-th stored speed by position and scales it between the history's
        // smallest and largest speeds to 0..255. Equal speeds, or a dot beyond the speed count,
        // give 0, which is pure red; 255 is yellow.
        if (range > 0 && i <= speeds)
            intensity = std::clamp(int(255 * (h.WindSpeedHistory[i] - smallest) / range), 0, 255);
        dots.push_back({dotPoint(r, h.WindDirHistory[i]), Rgb{255, quint8(intensity), 0}});
    }
    return dots;
}

namespace {
// Exactly the same point: the picture's pixels follow from it.
bool same(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}
}  // namespace

// Marker lines are compared even while hidden, and all coordinates are compared exactly.
bool RoseFigure::operator==(const RoseFigure& o) const
{
    if (markersVisible != o.markersVisible || dots.size() != o.dots.size())
        return false;
    for (size_t i = 0; i < markers.size(); ++i)
        if (!same(markers[i].from, o.markers[i].from) || !same(markers[i].to, o.markers[i].to))
            return false;
    return std::equal(dots.begin(), dots.end(), o.dots.begin(),
                      [](const WindDot& a, const WindDot& b) { return same(a.at, b.at) && a.colour == b.colour; });
}

RoseFigure roseFigure(const WindHistory& h)
{
    // Markers 0..2 (Line16 to Line18) are the gust marker, drawn yellow; markers 3..5 (Line19 to
    // Line21) are the average marker, drawn cyan.
    return {windDots(h), {h.Line16, h.Line17, h.Line18, h.Line19, h.Line20, h.Line21}, h.markersVisible};
}

void UpdateWindHistory(WindHistory& h, double WindGValue, double WindAValue, double wplotval)
{
    addWindReading(h, WindGValue, wplotval);
    DrawWindHistory(h, WindGValue, WindAValue);
}

void paintWindRose(QPainter& painter, const TwipMapping& m, const WindHistory& h)
{
    paintWindRoseFace(painter, m);
    paintWindRoseReadings(painter, m, h);
}

void paintWindRoseFace(QPainter& painter, const TwipMapping& m)
{
    painter.save();
    // The clip keeps the face inside the picture's rectangle.
    painter.setClipRect(m.pixelRect());
    painter.fillRect(m.pixelRect(), Qt::black);

    const QPointF c = m.toPixels(Centre);
    // The radius of 550 twips is mapped separately on x and y, so unequal scales draw an ellipse.
    const QPointF edge = m.toPixels(Centre + QPointF(550, 550));
    painter.setPen(QPen(QColor(0, 255, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, edge.x() - c.x(), edge.y() - c.y());

    const QFont font = panelFont(m.fontPixels(8.25));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    // The letters' twip points are their top-left corners. drawText takes a baseline, so the
    // ascent is added.
    const double ascent = QFontMetricsF(font).ascent();
    for (const auto& [letter, x, y] : {std::tuple{"N", 700, 0}, std::tuple{"W", 0, 650}, std::tuple{"E", 1350, 650},
                                    std::tuple{"S", 700, 1350}}) {
        const QPointF at = m.toPixels(QPointF(x, y));
        painter.drawText(QPointF(at.x(), at.y() + ascent), QString::fromLatin1(letter));
    }
    painter.restore();
}

void paintWindRoseReadings(QPainter& painter, const TwipMapping& m, const WindHistory& h)
{
    paintWindRoseReadings(painter, m, roseFigure(h));
}

void paintWindRoseReadings(QPainter& painter, const TwipMapping& m, const RoseFigure& f)
{
    painter.save();
    painter.setClipRect(m.pixelRect());
    // One screen pixel of the design resolution (15 twips) for each dot.
    const QSizeF dot = QRectF(m.toPixels(QPointF(0, 0)), m.toPixels(QPointF(15, 15))).size().expandedTo(QSizeF(1, 1));
    for (const WindDot& d : f.dots)
        painter.fillRect(QRectF(m.toPixels(d.at), dot), QColor(d.colour.r, d.colour.g, d.colour.b));
    // Draws the three lines of one marker, starting at index first.
    auto lines = [&](QColor colour, int first) {
        painter.setPen(QPen(colour, 1));
        for (int i = first; i < first + 3; ++i)
            painter.drawLine(m.toPixels(f.markers[size_t(i)].from), m.toPixels(f.markers[size_t(i)].to));
    };
    // The markers stay hidden until DrawWindHistory has set them once.
    if (f.markersVisible) {
        lines(QColor(255, 255, 0), 0);
        lines(QColor(0, 255, 255), 3);
    }
    painter.restore();
}

}  // namespace graphs
