#pragma once
// Where things lie in the graph panels. Every coordinate of the graphs is in
// twips (1/1440 inch, 15 to a pixel on a 96-dpi screen) from the top-left
// corner of its panel; TwipMapping turns them into pixels of whatever the
// panel is drawn on, so the drawing scales with the window.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace graphs {

struct TwipRect {
    int left, top, width, height;
    QRectF rect() const { return QRectF(left, top, width, height); }
    friend constexpr bool operator==(const TwipRect&, const TwipRect&) = default;
};

// The panels gPicture1(0..5) in the main window's client area. The small
// panels stand in the order 1, 2, 5, 3, 4 from the top.
constexpr TwipRect PanelRects[6] = {
    {5160, 480, 6500, 2775},   // 0: the large panel
    {10080, 3480, 1620, 660},  // 1
    {10080, 4440, 1620, 660},  // 2
    {10080, 6360, 1620, 660},  // 3
    {10080, 7320, 1620, 660},  // 4
    {10080, 5400, 1620, 660},  // 5
};
constexpr QSizeF LargePanelSize{6500, 2775};
constexpr QSizeF SmallPanelSize{1620, 660};
constexpr QSizeF WindPicSize{1540, 1545};

// Labels inside the panels.
constexpr TwipRect LargeCaptionRect{3480, 0, 3015, 375};  // gLabel12(0)
constexpr TwipRect SmallCaptionRect{120, 0, 1455, 255};   // gLabel12(1..5)
constexpr TwipRect Label23Rect{1680, 2520, 855, 255};
constexpr TwipRect Label22Rect{3000, 2520, 735, 255};
constexpr TwipRect Label24Rect{4200, 2520, 975, 255};
constexpr TwipRect gLabel13Rect{480, 2520, 1215, 240};
constexpr TwipRect gLabel14Rect{5280, 2520, 1215, 255};
constexpr TwipRect Label18Rect{1320, 0, 2535, 375};
// The notice shown in the panels' place while the display is disabled.
constexpr TwipRect Label25Rect{6720, 1320, 3975, 1215};

// Font sizes (points) of the panels' own text.
constexpr double LargePanelFontPt = 6.75;
constexpr double SmallPanelFontPt = 5.25;

// The drawing area of a panel.
struct PanelArea {
    double firstX;     // x of the first point
    double width;      // first to last point
    double topY;       // y of the upper end of the range
    double bottomY;    // y of the lower end: the horizontal axis
    double axisLeft;   // the vertical axis' x
    double axisRight;  // the horizontal axis' right end
    double axisTop;    // the vertical axis' upper end
    double upperLabelY, lowerLabelY;  // tops of the range labels (at x 0)
    double yOffset;    // o of the curve formula
};
const PanelArea& panelArea(int panel);
constexpr bool isLarge(int panel) { return panel == 0; }
QSizeF panelSize(int panel);

// Twips of a panel (or of the wind rose) onto a rectangle of pixels.
class TwipMapping {
public:
    TwipMapping() = default;
    TwipMapping(QSizeF twips, QRectF pixels);
    // A panel drawn at a fixed resolution (15 twips a pixel is 96 dpi) with
    // its top-left corner at origin.
    static TwipMapping atResolution(QSizeF twips, double twipsPerPixel, QPointF origin = {});

    QPointF toPixels(QPointF twips) const;
    QPointF toTwips(QPointF pixels) const;
    QRectF toPixels(const QRectF& twips) const;
    QRectF pixelRect() const { return pixels_; }
    QSizeF twipSize() const { return twips_; }
    // The pixel size of a font of the given points (a point is 20 twips).
    double fontPixels(double points) const;

private:
    QSizeF twips_{1, 1};
    QRectF pixels_{0, 0, 1, 1};
    double sx_ = 1, sy_ = 1;
};

// Where point t (1..n) of a series and a value land in a panel, for a display
// range lower..upper: the curve runs over the full width and height whatever
// the number of points; a value equal to the upper end lands on the top line,
// one equal to the lower end on the horizontal axis.
class CurveMapping {
public:
    CurveMapping(int panel, int n, float lower, float upper);
    double x(int t) const { return x0_ + double(step_) * (t - 1); }
    double y(float v) const { return double(upper_ - v) * double(factor_) + yBase_; }
    float verticalFactor() const { return factor_; }
    float horizontalStep() const { return step_; }

private:
    float upper_, factor_, step_;
    double x0_, yBase_;
};

// The x of the large panel's hour ticks for numsamples points: from 480 every
// 5952 / h twips (h = numsamples / 60, at least 1) up to 6432.
std::vector<int> hourTicks(int numsamples);

}  // namespace graphs
