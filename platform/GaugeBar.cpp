#include "platform/GaugeBar.h"
#include "platform/BackingImage.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include <cstring>

namespace {

// Columns before and after the fill's end that differ from the full and the
// empty bar; fills closer than these to the groove's ends are the style's.
constexpr int Before = 3, After = 2, NearStart = 9, NearEnd = 5;

bool evenRows(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 1; x < image.width(); ++x)
            if (row[x] != row[0])
                return false;
    }
    return true;
}

}  // namespace

void GaugeBar::paintEvent(QPaintEvent* e)
{
    if (paintSpliced(*e))
        return;
    ++styleDrawn_;
    QProgressBar::paintEvent(e);
}

QImage GaugeBar::drawnAt(int value, const QImage& under) const
{
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    option.progress = value;
    QImage picture = under.copy();
    QPainter p(&picture);
    style()->drawControl(QStyle::CE_ProgressBar, &option, &p, this);
    return picture;
}

bool GaugeBar::paintSpliced(const QPaintEvent& e)
{
    const qint64 range = qint64(maximum()) - minimum();
    if (isTextVisible() || orientation() != Qt::Horizontal || invertedAppearance() || range <= 0
        || layoutDirection() != Qt::LeftToRight || value() < minimum() || e.region().rectCount() != 1
        || !e.region().boundingRect().contains(rect()))
        return false;
    const int w = width();
    const int fill = int((qint64(value()) - minimum()) * w / range);
    if (fill < NearStart || fill > w - NearEnd || w / 2 < NearStart)
        return false;
    QPainter p(this);
    QRect onDevice;
    const QImage* device = backingImage(p, rect(), onDevice);
    if (!device) {
        p.end();
        return false;
    }
    const QImage under = device->copy(onDevice);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const Key key{size(), minimum(), maximum(), int(option.state.toInt()), option.palette.cacheKey()};
    const bool sameUnder = under_.format() == under.format() && under_.size() == under.size()
        && std::memcmp(under_.constBits(), under.constBits(), size_t(under.sizeInBytes())) == 0;
    if (!(key == key_) || !sameUnder) {
        key_ = key;
        under_ = under;
        // The spliced columns come from other columns: only an even
        // background lies alike under both.
        even_ = evenRows(under);
        if (even_) {
            const int middle = int(minimum() + range / 2);
            empty_ = drawnAt(minimum(), under);
            full_ = drawnAt(maximum() - 1, under);
            middle_ = drawnAt(middle, under);
            middleFill_ = int((qint64(middle) - minimum()) * w / range);
        }
    }
    if (!even_ || middleFill_ < NearStart || middleFill_ > w - NearEnd) {
        p.end();
        return false;
    }
    const int h = height();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), full_, QRect(0, 0, fill - Before, h));
    p.drawImage(QPoint(fill - Before, 0), middle_, QRect(middleFill_ - Before, 0, Before + After, h));
    p.drawImage(QPoint(fill + After, 0), empty_, QRect(fill + After, 0, w - fill - After, h));
    return true;
}
