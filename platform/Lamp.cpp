#include "platform/Lamp.h"

#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(QStringLiteral("unlit"));
}

void Lamp::setLit(bool lit, Rgb c)
{
    const QString state = lit ? QStringLiteral("lit") : QStringLiteral("unlit");
    if (accessibleDescription() != state)
        setAccessibleDescription(state);
    setColor(c);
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
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(color_.r, color_.g, color_.b));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
