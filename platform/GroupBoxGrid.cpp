#include "platform/GroupBoxGrid.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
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

class Inside : public QWidget {
public:
    explicit Inside(const QColor& colour) : colour_(colour) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* e) override { QPainter(this).fillRect(e->rect(), colour_); }

private:
    QColor colour_;
};

}  // namespace

QWidget* groupBoxInside(QGroupBox* box)
{
    const std::optional<QColor> colour = insideColor();
    if (!colour)
        return box;
    auto* frame = new QVBoxLayout(box);  // takes the margins the box's layout would have had
    auto* inside = new Inside(*colour);
    frame->addWidget(inside);
    return inside;
}
