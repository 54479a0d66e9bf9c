#include "platform/Lamp.h"

#include "platform/EvenBackdrop.h"
#include "platform/PictureMemo.h"

#include <QPainter>

namespace {

// The pictures of the lamps drawn: one for each colour (and background).
PictureMemo& lampPictures()
{
    static PictureMemo memo(64 * 1024);
    return memo;
}

}  // namespace

Lamp::Lamp(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    keepEvenBackdrop(this);  // a new colour repaints the lamp alone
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
    lampPictures().draw(g, rect(), {color_.toBgr()}, [this](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(color_.r, color_.g, color_.b));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    });
}
