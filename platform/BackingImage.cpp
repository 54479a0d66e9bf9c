#include "platform/BackingImage.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

const QImage* backingImage(const QPainter& p, const QRect& area, QRect& onDevice)
{
    const QTransform t = p.deviceTransform();
    const QPaintEngine* engine = p.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    onDevice = area.translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(onDevice) || image->depth() != 32)
        return nullptr;
    return image;
}
