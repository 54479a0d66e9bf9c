#include "platform/GroupBoxGrid.h"
#include "platform/BackingImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

// The one colour the style fills a group box's inside with; none when the
// inside is not filled evenly.
std::optional<QColor> insideColor()
{
    static const std::optional<QColor> colour = [] {
        QGroupBox probe(QStringLiteral("x"));
        probe.resize(160, 120);
        const QImage image = probe.grab().toImage();
        const QColor c = image.pixelColor(80, 70);
        for (auto [x, y] : {std::pair{20, 40}, std::pair{140, 40}, std::pair{20, 100}, std::pair{140, 100},
                            std::pair{80, 40}, std::pair{80, 100}})
            if (image.pixelColor(x, y) != c)
                return std::optional<QColor>();
        return c.alpha() == 255 ? std::optional<QColor>(c) : std::optional<QColor>();
    }();
    return colour;
}

// Decides its colour when it is first shown, not when it is made: the probe
// draws a group box, which loads the style's picture and with it the
// picture-format modules, work a window built hidden at start-up does not
// need yet. Until then (and for good when the style's fill is not even) it
// paints nothing, so the box shows through it: the same look either way.
class Inside : public QWidget {
public:
    Inside() = default;

protected:
    void showEvent(QShowEvent* e) override
    {
        if (!decided_) {
            decided_ = true;
            colour_ = insideColor();
            setAttribute(Qt::WA_OpaquePaintEvent, colour_.has_value());
        }
        QWidget::showEvent(e);
    }

    void paintEvent(QPaintEvent* e) override
    {
        if (colour_ && !fillOnImage(e->region()))
            QPainter(this).fillRect(e->rect(), *colour_);
    }

    // Fills the parts straight on the image the inside is painted on (the
    // window's backing store), row by row: the pixels a painter's fill gives,
    // without the set-up of a painter and its clip. False on any other device.
    bool fillOnImage(const QRegion& parts)
    {
        QPoint at;
        QImage* image = redirectedImage(this, at);
        if (!image)
            return false;
        fillOpaque(*image, at, parts, colour_->rgba());
        return true;
    }

private:
    bool decided_ = false;
    std::optional<QColor> colour_;
};

}  // namespace

QWidget* groupBoxInside(QGroupBox* box)
{
    auto* frame = new QVBoxLayout(box);  // takes the margins the box's layout would have had
    auto* inside = new Inside;
    frame->addWidget(inside);
    return inside;
}
