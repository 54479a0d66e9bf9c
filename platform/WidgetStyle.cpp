#include "platform/WidgetStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

void drawSun(QPainter& g, QPointF c, double r)
{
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
    path.addEllipse(box.left(), box.top() + h * 0.35, w * 0.45, h * 0.55);
    path.addEllipse(box.left() + w * 0.25, box.top(), w * 0.5, h * 0.75);
    path.addEllipse(box.left() + w * 0.55, box.top() + h * 0.3, w * 0.45, h * 0.6);
    g.drawPath(path.simplified());
}

}  // namespace

QIcon ostrelIcon()
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    drawSun(g, QPointF(24, 24), 12);
    drawCloud(g, QRectF(18, 28, 42, 26), QColor(235, 240, 250));
    return QIcon(pm);
}

QIcon buttonIcon(int index)
{
    static const QColor colors[] = {QColor(200, 40, 40), QColor(90, 90, 200), QColor(40, 140, 60),
                                    QColor(200, 140, 0), QColor(0, 140, 170), QColor(120, 60, 160),
                                    QColor(60, 100, 200)};
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colors[std::clamp(index, 0, 6)]);
    g.drawRoundedRect(QRectF(1, 1, 14, 14), 4, 4);
    return QIcon(pm);
}

QPixmap forecastPicture(bool sunny, bool partly, bool cloudy, bool rain, bool snow, bool storm)
{
    QPixmap pm(48, 36);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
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

QString lampStyle(Rgb color)
{
    return QStringLiteral("QLabel { background: %1; border: 1px solid black; border-radius: 3px; }").arg(cssColor(color));
}
