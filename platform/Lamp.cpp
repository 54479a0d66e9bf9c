#include "platform/Lamp.h"

#include "platform/BackingImage.h"
#include "platform/EvenBackdrop.h"
#include "platform/PictureMemo.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// The pictures of the lamps drawn: one for each colour (and background).
PictureMemo& lampPictures()
{
    static PictureMemo memo(64 * 1024);
    return memo;
}

auto drawLamp(Rgb c)
{
    return [c](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(c.r, c.g, c.b));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    };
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

void Lamp::paintEvent(QPaintEvent* e)
{
    if (paintCopied(e->region()))
        return;
    ++painterDrawn_;
    QPainter g(this);
    lampPictures().draw(g, rect(), {color_.toBgr()}, drawLamp(color_));
}

bool Lamp::paintCopied(const QRegion& parts)
{
    // The parts hold the backdrop now, as a painter's drawing would find
    // them: the picture drawn on that colour is what the painter would leave.
    const std::optional<QRgb> backdrop = evenBackdrop(this);
    if (!backdrop)
        return false;
    QRect onImage;
    QImage* image = paintedImage(this, onImage);
    if (!image)
        return false;
    const QImage picture = lampPictures().onEven(*backdrop, size(), image->format(), {color_.toBgr()}, drawLamp(color_));
    for (const QRect& part : parts)
        copyPicture(*image, onImage.topLeft(), part, picture);
    return true;
}
