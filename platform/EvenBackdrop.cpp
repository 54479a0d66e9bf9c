#include "platform/EvenBackdrop.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <bit>
#include <cwchar>
#include <optional>

namespace {

// Where a widget's paint in progress goes: QWidget::redirected, which the
// window's repaint sets for the widget it paints, is protected.
struct PaintTarget : QWidget {
    static QPaintDevice* of(const QWidget* w, QPoint* offset) { return (w->*&PaintTarget::redirected)(offset); }
};

// The image (32 bits a pixel, unscaled) the widget is being painted on, and
// how far the widget's origin lies from the image's.
struct OnImage {
    QImage* image;
    QPoint at;
};

std::optional<OnImage> paintImage(const QWidget* w)
{
    QPoint offset;
    QPaintDevice* device = PaintTarget::of(w, &offset);
    if (!device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format f = image->format();
    if (image->devicePixelRatio() != 1 || !image->isDetached()
        || (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied))
        return std::nullopt;
    return OnImage{image, -offset};
}

// The one opaque colour under rect on the image; none when it varies.
std::optional<QRgb> evenColour(const QImage& image, const QRect& rect)
{
    if (rect.isEmpty() || !image.rect().contains(rect))
        return std::nullopt;
    const QRgb c = image.pixel(rect.topLeft());
    if (qAlpha(c) != 255)
        return std::nullopt;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (row[x] != c)  // the word of an opaque pixel in any of the three formats
                return std::nullopt;
    }
    return c;
}

// Fills the parts row by row with the C library's wide-character fill (a
// 32-bit word on this platform); an opaque colour is the same word in all
// three formats paintImage accepts.
void fill(const OnImage& on, const QRegion& parts, QRgb colour)
{
    static_assert(sizeof(wchar_t) == sizeof(quint32));
    const auto word = std::bit_cast<wchar_t>(quint32(colour));
    uchar* bits = on.image->bits();
    const qsizetype stride = on.image->bytesPerLine();
    for (const QRect& part : parts) {
        const QRect r = part.translated(on.at).intersected(on.image->rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::wmemset(reinterpret_cast<wchar_t*>(bits + y * stride) + r.left(), word, size_t(r.width()));
    }
}

class EvenBackdrop : public QObject {
public:
    explicit EvenBackdrop(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != w_)
            return false;
        switch (e->type()) {
        case QEvent::Paint:
            paint(static_cast<QPaintEvent*>(e)->region());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            forget();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void paint(const QRegion& parts)
    {
        const std::optional<OnImage> on = paintImage(w_);
        if (colour_) {
            if (on)
                fill(*on, parts, *colour_);
            else
                QPainter(w_).fillRect(w_->rect(), QColor::fromRgb(*colour_));  // clipped to the parts
            return;
        }
        // The parents have just painted beneath all of it (unless the widget
        // made itself opaque meanwhile: then nothing is learnt).
        if (!on || w_->testAttribute(Qt::WA_OpaquePaintEvent) || !(QRegion(w_->rect()) - parts).isEmpty())
            return;
        colour_ = evenColour(*on->image, w_->rect().translated(on->at));
        if (colour_)
            w_->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void forget()
    {
        if (!colour_)
            return;
        colour_.reset();
        w_->setAttribute(Qt::WA_OpaquePaintEvent, false);
        w_->update();  // the parents paint beneath it again
    }

    QWidget* w_;
    std::optional<QRgb> colour_;
};

}  // namespace

void keepEvenBackdrop(QWidget* w)
{
    if (!w->testAttribute(Qt::WA_OpaquePaintEvent))
        new EvenBackdrop(w);
}
