/*
 * Holds the two drawing areas, one for the large panel 0 and one shared by the small panels, and
 * the arithmetic built on them. TwipMapping scales twips to pixels, CurveMapping places points and
 * values from a panel's area, and hourTicks spaces the large panel's hour ticks by the point
 * count.
 */
#include "graphs/GraphGeometry.h"

#include "core/NumberText.h"

#include <algorithm>

namespace graphs {
namespace {

constexpr PanelArea Large{500, 5932, 400, 2400, 490, 6432, 385, 300, 2300, 250};
constexpr PanelArea Small{300, 5932 / 4.8, 150, 550, 300, 1560, 150, 50, 450, 0};

}  // namespace

const PanelArea& panelArea(int panel)
{
    return isLarge(panel) ? Large : Small;
}

QSizeF panelSize(int panel)
{
    return isLarge(panel) ? LargePanelSize : SmallPanelSize;
}

TwipMapping::TwipMapping(QSizeF twips, QRectF pixels) : twips_(twips), pixels_(pixels)
{
    // A zero or negative twip size becomes 1 x 1, so the scales never divide by zero.
    if (twips_.width() <= 0 || twips_.height() <= 0)
        twips_ = QSizeF(1, 1);
    sx_ = pixels_.width() / twips_.width();
    sy_ = pixels_.height() / twips_.height();
}

TwipMapping TwipMapping::atResolution(QSizeF twips, double twipsPerPixel, QPointF origin)
{
    // A non-positive resolution falls back to one twip a pixel; at 15, the 6500 x 2775 large panel
    // maps to about 433 x 185 pixels.
    const double k = twipsPerPixel > 0 ? 1.0 / twipsPerPixel : 1.0;
    return TwipMapping(twips, QRectF(origin, QSizeF(twips.width() * k, twips.height() * k)));
}

QPointF TwipMapping::toPixels(QPointF t) const
{
    return {pixels_.left() + t.x() * sx_, pixels_.top() + t.y() * sy_};
}

QPointF TwipMapping::toTwips(QPointF p) const
{
    return {sx_ > 0 ? (p.x() - pixels_.left()) / sx_ : 0, sy_ > 0 ? (p.y() - pixels_.top()) / sy_ : 0};
}

QRectF TwipMapping::toPixels(const QRectF& t) const
{
    return QRectF(toPixels(t.topLeft()), toPixels(t.bottomRight()));
}

double TwipMapping::fontPixels(double points) const
{
    // Points times 20 gives twips, times the smaller scale: 8.25 pt at 15 twips a pixel is 11
    // pixels.
    return std::max(1.0, points * 20.0 * std::min(sx_, sy_));
}

CurveMapping::CurveMapping(int panel, int n, float lower, float upper) : upper_(upper)
{
    const PanelArea& a = panelArea(panel);
    // Equal ends would divide by zero; otherwise the range spans 2000 twips, so 0..50 gives 40
    // twips a unit.
    factor_ = lower == upper ? 2000.0f : 2000.0f / (upper - lower);
    step_ = n > 1 ? 5932.0f / float(n - 1) : 5932.0f;
    // Small panels: the range spans 400 twips and the width 5932 / 4.8.
    if (!isLarge(panel)) {
        factor_ /= 5.0f;
        step_ /= 4.8f;
    }
    x0_ = a.firstX;
    // Large: 150 + 250 = 400, the area's top, and 400 + 2000 = 2400, its axis; small: 150 and 550.
    yBase_ = 150 + a.yOffset;
}

std::vector<int> hourTicks(int numsamples)
{
    // 1440 points give h = 24 and d = 248, so 25 ticks from 480 to 6432; under 60 points only 480
    // and 6432.
    float h = float(std::clamp(numsamples, 0, 1440)) / 60.0f;
    if (h < 1)
        h = 1;
    const int d = int(num::roundHalfEven(5952.0f / h, 0, num::Precision::Single));
    std::vector<int> ticks;
    for (int x = 480; x <= 6432 && d > 0; x += d)
        ticks.push_back(x);
    return ticks;
}

}  // namespace graphs
