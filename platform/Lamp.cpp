#include "platform/Lamp.h"

#include "platform/PictureMemo.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// The pictures of the lamps drawn: one for each colour (and background).
PictureMemo& lampPictures()
{
    static PictureMemo memo(64 * 1024);
    return memo;
}

// The one opaque colour painter's device holds under the widget's rect, when
// the painter paints on the widget's window's backing store (where its
// parents have just painted beneath it) without scaling.
std::optional<QRgb> evenColourBeneath(const QWidget& w, const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    QBackingStore* store = w.backingStore();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    const QTransform t = painter.deviceTransform();
    if (!device || !store || device != store->paintDevice() || device->devType() != QInternal::Image
        || t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    const QRect on = w.rect().translated(int(t.dx()), int(t.dy()));
    if (on.isEmpty() || !image->rect().contains(on))
        return std::nullopt;
    const QRgb c = image->pixel(on.topLeft());
    if (qAlpha(c) != 255)
        return std::nullopt;
    for (int y = on.top(); y <= on.bottom(); ++y)
        for (int x = on.left(); x <= on.right(); ++x)
            if (image->pixel(x, y) != c)
                return std::nullopt;
    return c;
}

}  // namespace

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

bool Lamp::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        forgetBeneath();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void Lamp::forgetBeneath()
{
    if (!beneath_)
        return;
    beneath_.reset();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    update();  // the parents paint beneath it again
}

void Lamp::paintEvent(QPaintEvent* e)
{
    QPainter g(this);
    if (beneath_)
        g.fillRect(rect(), QColor::fromRgb(*beneath_));
    else if ((QRegion(rect()) - e->region()).isEmpty())
        beneath_ = evenColourBeneath(*this, g);
    lampPictures().draw(g, rect(), {color_.toBgr()}, [this](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(color_.r, color_.g, color_.b));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    });
    if (beneath_ && !testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent);
}
