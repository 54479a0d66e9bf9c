/*
 * Builds the keys PictureMemo keeps its pictures under and copies a kept picture back. keyOf
 * accepts only a painter on a QImage with a whole-pixel translation, full opacity and SourceOver,
 * and stores a copy of the pixels beneath the rect; evenKey appends the colour, size and format to
 * the fields instead of copying pixels.
 */
#include "platform/PictureMemo.h"

#include <QPaintEngine>

#include <cmath>
#include <cstring>

std::optional<PictureMemo::Key> PictureMemo::keyOf(const QPainter& painter, const QRect& rect,
                                                   std::vector<quint64> fields)
{
    const QTransform t = painter.deviceTransform();
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    // Scaling, fractional offsets, transparency or another blend would make a copied picture
    // differ from a fresh drawing, so these fall back to drawing.
    if (!device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || rect.isEmpty())
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(device);
    // For example, rect (10, 5, 20×8) under an offset of (3, 4) lands at (13, 9, 20×8) on the
    // image.
    const QRect onImage = rect.translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(onImage))
        return std::nullopt;
    Key k{std::move(fields), image->copy(onImage), 0};
    // A row is enough to tell most backgrounds apart; equal keys compare all.
    const QImage& b = k.beneath;
    // Only the middle row is hashed: for 8 rows, row 4.
    k.hash = qHashMulti(qHashBits(b.constScanLine(b.height() / 2), size_t(b.bytesPerLine())),
                        qHashRange(k.fields.begin(), k.fields.end()), b.width(), b.height());
    return k;
}

PictureMemo::Key PictureMemo::evenKey(QRgb beneath, QSize size, QImage::Format format, std::vector<quint64> fields)
{
    fields.insert(fields.end(), {quint64(size.width()), quint64(size.height()), quint64(format), beneath});
    Key k{std::move(fields), QImage(), 0};
    k.hash = qHashRange(k.fields.begin(), k.fields.end());
    return k;
}

bool PictureMemo::Key::operator==(const Key& o) const
{
    // Every byte beneath, alpha included (QImage's own comparison skips it in RGB32).
    return hash == o.hash && fields == o.fields && beneath.size() == o.beneath.size()
        && beneath.format() == o.beneath.format() && beneath.bytesPerLine() == o.beneath.bytesPerLine()
        && (beneath.isNull()
            || std::memcmp(beneath.constBits(), o.beneath.constBits(), size_t(beneath.sizeInBytes())) == 0);
}

void PictureMemo::put(QPainter& painter, QPoint at, const QImage& picture)
{
    // The picture holds what lay beneath: it replaces those pixels.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, picture);
    // keyOf only accepts SourceOver, so this restores the painter's earlier mode.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
