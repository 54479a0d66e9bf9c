/*
 * Finds the 32-bit image a widget is being painted into, so that pixels can be written to it
 * directly; copyPicture copies rows of a kept picture and fillOpaque fills regions with one word
 * per pixel. backingImage starts from a painter, while redirectedImage and paintedImage start from
 * the widget's paint redirection. Each returns nullptr when direct writes would not land where
 * painting would.
 */
#include "platform/BackingImage.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <bit>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

// QWidget::redirected, which the window's repaint sets for the widget it
// paints, and sharedPainter, a parent's rendering's painter, are protected.
struct PaintTarget : QWidget {
    // Taking the member pointer through a derived class reaches these protected members on any
    // QWidget.
    static QPaintDevice* of(const QWidget* w, QPoint* offset) { return (w->*&PaintTarget::redirected)(offset); }
    static QPainter* shared(const QWidget* w) { return (w->*&PaintTarget::sharedPainter)(); }
};

}  // namespace

const QImage* backingImage(const QPainter& p, const QRect& area, QRect& onDevice)
{
    const QTransform t = p.deviceTransform();
    const QPaintEngine* engine = p.paintEngine();
    const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    // Only an image device with a whole-pixel translation qualifies: an offset of 3.0 passes, but
    // 3.5 or any scaling does not.
    if (!device || device->devType() != QInternal::Image || t.type() > QTransform::TxTranslate
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return nullptr;
    const auto* image = static_cast<const QImage*>(device);
    onDevice = area.translated(int(t.dx()), int(t.dy()));
    if (!image->rect().contains(onDevice) || image->depth() != 32)
        return nullptr;
    return image;
}

QImage* redirectedImage(const QWidget* w, QPoint& at)
{
    QPoint offset;
    QPaintDevice* device = PaintTarget::of(w, &offset);
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    // bits() would detach a shared image, so writes would miss the one being painted; a pixel
    // ratio other than 1 breaks the one-pixel-per-point mapping.
    if (image->devicePixelRatio() != 1 || !image->isDetached()
        || (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    at = -offset;
    return image;
}

QImage* paintedImage(const QWidget* w, QRect& onImage)
{
    if (const QPainter* shared = PaintTarget::shared(w)) {
        // Direct writes bypass the parent's painter, so they are refused when that painter would
        // move, clip or fade the widget's painting.
        if (shared->deviceTransform().type() != QTransform::TxNone || shared->hasClipping() || shared->opacity() != 1)
            return nullptr;
    }
    QPoint at;
    QImage* image = redirectedImage(w, at);
    if (!image)
        return nullptr;
    onImage = w->rect().translated(at);
    return image->rect().contains(onImage) ? image : nullptr;
}

void copyPicture(QImage& image, QPoint at, const QRect& part, const QImage& picture, QPoint shift)
{
    // Clipped to the part, to where the shifted picture has pixels and to where the image lies in
    // widget coordinates; with at (10,20), widget row 0 is image row 20.
    const QRect r = part.intersected(picture.rect().translated(-shift)).intersected(image.rect().translated(-at));
    if (r.isEmpty())
        return;
    uchar* bits = image.bits();  // detached as a painter's start detaches it
    const qsizetype stride = image.bytesPerLine();
    const size_t bytes = size_t(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(bits + (y + at.y()) * stride + (r.left() + at.x()) * 4,
                    picture.constScanLine(y + shift.y()) + (r.left() + shift.x()) * 4, bytes);
}

void fillOpaque(QImage& image, QPoint at, const QRegion& parts, QRgb colour)
{
    static_assert(sizeof(wchar_t) == sizeof(quint32));
    const auto word = std::bit_cast<wchar_t>(quint32(colour));
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& part : parts) {
        const QRect r = part.translated(at).intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::wmemset(reinterpret_cast<wchar_t*>(bits + y * stride) + r.left(), word, size_t(r.width()));
    }
}
