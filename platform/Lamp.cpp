#include "platform/Lamp.h"

#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void Lamp::setColor(Rgb c)
{
    if (c == color_)
        return;
    color_ = c;
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(QColor(color_.r, color_.g, color_.b));
    g.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
