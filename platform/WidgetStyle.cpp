/*
 * Draws the program's pictures with QPainter and builds its style sheet strings. Icons go through
 * drawnIcon, which paints one drawing into a pixmap per size, scaled from a design grid.
 * forecastPicture paints a single pixmap at a given pixel ratio, so a window that moves screens
 * must draw it again, which whenPixelRatioChanges arranges through a filter on the window.
 */
#include "platform/WidgetStyle.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

void drawSun(QPainter& g, QPointF c, double r)
{
    // Eight rays every 45 degrees, from 1.3 to 1.8 radii, then the disc; the pen is a quarter of r
    // wide.
    g.setPen(QPen(QColor(255, 190, 0), r / 4));
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        g.drawLine(c + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r * 1.3),
                   c + QPointF(std::cos(a) * r * 1.8, std::sin(a) * r * 1.8));
    }
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 210, 0));
    g.drawEllipse(c, r, r);
}

// A cloud with a darker outline, so a light one still shows on a light
// window background.
void drawCloud(QPainter& g, QRectF box, QColor color)
{
    g.setPen(QPen(color.darker(190), 1.2));
    g.setBrush(color);
    const double w = box.width(), h = box.height();
    QPainterPath path;
    // Three overlapping ellipses; simplified() merges them into one outline, so the overlaps'
    // inner edges are not stroked.
    path.addEllipse(box.left(), box.top() + h * 0.35, w * 0.45, h * 0.55);
    path.addEllipse(box.left() + w * 0.25, box.top(), w * 0.5, h * 0.75);
    path.addEllipse(box.left() + w * 0.55, box.top() + h * 0.3, w * 0.45, h * 0.6);
    g.drawPath(path.simplified());
}

}  // namespace

// An icon drawn afresh at each of its sizes, so a screen of any pixel ratio
// picks one made for it (the drawing is in the units of `design` pixels).
QIcon drawnIcon(int design, std::initializer_list<int> sizes, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int size : sizes) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        // For example, design 64 and size 16 give scale 0.25, so the sun's centre at (24,24) lands
        // at (6,6).
        g.scale(double(size) / design, double(size) / design);
        draw(g);
        g.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon ostrelIcon()
{
    return drawnIcon(64, {16, 24, 32, 48, 64, 96, 128, 192, 256}, [](QPainter& g) {
        drawSun(g, QPointF(24, 24), 12);
        drawCloud(g, QRectF(18, 28, 42, 26), QColor(235, 240, 250));
    });
}

QIcon buttonIcon(int index)
{
    static const QColor colors[] = {QColor(200, 40, 40), QColor(90, 90, 200), QColor(40, 140, 60),
                                    QColor(200, 140, 0), QColor(0, 140, 170), QColor(120, 60, 160),
                                    QColor(60, 100, 200)};
    // An index outside 0..6 takes the colour of the nearest end.
    const QColor colour = colors[std::clamp(index, 0, 6)];
    // 16 pixels at ratios 1 to 4, and the halves between.
    return drawnIcon(16, {16, 20, 24, 28, 32, 40, 48, 56, 64}, [colour](QPainter& g) {
        g.setPen(Qt::NoPen);
        g.setBrush(colour);
        g.drawRoundedRect(QRectF(1, 1, 14, 14), 4, 4);
    });
}

QPixmap forecastPicture(bool sunny, bool partly, bool cloudy, bool rain, bool snow, bool storm, qreal ratio)
{
    // The size is in device pixels, e.g. ratio 1.5 gives 72 x 54; the pixmap's ratio keeps the
    // drawing in the 48 x 36 grid.
    QPixmap pm((QSizeF(48, 36) * ratio).toSize());
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    // Only the first flag set, in this order, is drawn; rain, storm and snow share the dark cloud.
    if (sunny) {
        drawSun(g, QPointF(24, 18), 8);
    } else if (partly) {
        drawSun(g, QPointF(18, 14), 7);
        drawCloud(g, QRectF(14, 14, 32, 20), QColor(200, 205, 220));
    } else if (cloudy) {
        drawCloud(g, QRectF(4, 6, 40, 26), QColor(170, 170, 180));
    } else if (rain || storm || snow) {
        drawCloud(g, QRectF(4, 2, 40, 22), QColor(140, 140, 150));
        g.setPen(QPen(snow ? QColor(255, 255, 255) : QColor(60, 110, 230), 2));
        for (int x = 12; x <= 36; x += 8)
            snow ? g.drawPoint(x, 30) : g.drawLine(x, 26, x - 3, 33);
        if (storm) {
            g.setPen(QPen(QColor(255, 220, 0), 2));
            g.drawPolyline(QPolygonF({QPointF(26, 20), QPointF(22, 28), QPointF(27, 28), QPointF(23, 35)}));
        }
    } else {
        // With no flag set the picture is a null pixmap.
        return QPixmap();
    }
    return pm;
}

QString cssColor(Rgb c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

QString boxStyle(Rgb back, Rgb fore)
{
    return QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(cssColor(back), cssColor(fore));
}

QString labelStyle(Rgb fore)
{
    return QStringLiteral("QLabel { color: %1; }").arg(cssColor(fore));
}


namespace {

// Runs a window's redrawing when it moves to a screen of another pixel ratio.
class PixelRatioWatch : public QObject {
public:
    PixelRatioWatch(QWidget* w, std::function<void()> redo)
        : QObject(w), widget_(w), redo_(std::move(redo)), drawnAt_(w->devicePixelRatioF())
    {
        // The filter watches the top-level window, whose QWindow gives screenChanged.
        w->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The first Show with a window handle sets up the watch; later ones pass through
        // untouched.
        if (e->type() != QEvent::Show || watching_)
            return false;
        if (QWindow* handle = widget_->window()->windowHandle()) {
            watching_ = true;
            ratio_ = widget_->devicePixelRatioF();
            connect(handle, &QWindow::screenChanged, this, [this] {
                // A move between screens of the same ratio draws nothing again.
                if (widget_->devicePixelRatioF() == ratio_)
                    return;
                ratio_ = widget_->devicePixelRatioF();
                redo_();
            });
            // Drawn before showing at one ratio and first shown at another, e.g. 1 then 2, the
            // pictures are drawn again at once.
            if (ratio_ != drawnAt_)
                redo_();
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> redo_;
    bool watching_ = false;
    qreal ratio_ = 0;
    qreal drawnAt_;  // the ratio it was drawn at before it first showed
};

}  // namespace

void whenPixelRatioChanges(QWidget* w, std::function<void()> redo)
{
    // The watch is w's child, so it is deleted with w.
    new PixelRatioWatch(w, std::move(redo));
}
