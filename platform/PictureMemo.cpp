#include "platform/PictureMemo.h"

#include <QPaintEngine>

#include <cmath>

std::optional<PictureMemo::Key> PictureMemo::keyOf(const QPainter& painter, const QRect& rect,
                                                   std::vector<quint64> fields)
{
    const QTransform t = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || rect.isEmpty())
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    const QRect onImage = rect.translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(onImage))
        return std::nullopt;
    Key k{std::move(fields), image->copy(onImage), 0};
    k.hash = qHashMulti(qHashBits(k.beneath.constBits(), size_t(k.beneath.sizeInBytes())),
                        qHashRange(k.fields.begin(), k.fields.end()), k.beneath.width());
    return k;
}

QImage* PictureMemo::startPicture(const Key& key)
{
    ++drawn_;
    return new QImage(key.beneath);
}

void PictureMemo::put(QPainter& painter, QPoint at, const QImage& picture)
{
    // The picture holds what lay beneath: it replaces those pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, picture);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
