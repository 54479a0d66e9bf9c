#include "platform/Lamp.h"

#include <QPainter>

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(QStringLiteral("unlit"));
}

void Lamp::setLit(bool lit, Rgb c)
{
    // A new description is an accessibility event, for which Qt looks up the
    // lamp's accessible interface whether a screen reader runs or not: only
    // a change of state makes one.
    if (lit != lit_) {
        lit_ = lit;
        setAccessibleDescription(lit ? QStringLiteral("lit") : QStringLiteral("unlit"));
    }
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
