#include "platform/EvenBackdrop.h"
#include "platform/BackingImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace {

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

class EvenBackdrop : public QObject {
public:
    explicit EvenBackdrop(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }

    std::optional<QRgb> colour() const { return colour_; }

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
        QPoint at;
        QImage* image = redirectedImage(w_, at);
        if (colour_) {
            if (image)
                fillOpaque(*image, at, parts, *colour_);
            else
                QPainter(w_).fillRect(w_->rect(), QColor::fromRgb(*colour_));  // clipped to the parts
            return;
        }
        // The parents have just painted beneath all of it (unless the widget
        // made itself opaque meanwhile: then nothing is learnt).
        if (!image || w_->testAttribute(Qt::WA_OpaquePaintEvent) || !(QRegion(w_->rect()) - parts).isEmpty())
            return;
        colour_ = evenColour(*image, w_->rect().translated(at));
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

std::optional<QRgb> evenBackdrop(const QWidget* w)
{
    for (const QObject* child : w->children())
        if (const auto* keeper = dynamic_cast<const EvenBackdrop*>(child))
            return keeper->colour();
    return std::nullopt;
}
