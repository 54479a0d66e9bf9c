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

GaugeBar::GaugeBar(QWidget* parent) : QProgressBar(parent)
{
    connect(this, &QProgressBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QString GaugeBar::text() const
{
    // The styles neither draw nor measure the text of a bar that hides it,
    // so its style option goes without (the percentage's formatting was most
    // of the option's cost, twice per new value).
    return optionWithoutText_ ? QString() : QProgressBar::text();
}

void GaugeBar::initStyleOption(QStyleOptionProgressBar* option) const
{
    optionWithoutText_ = !isTextVisible();
    QProgressBar::initStyleOption(option);
    optionWithoutText_ = false;
}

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

bool GaugeBar::sameUnder(const QImage& device, const QRect& onImage) const
{
    if (under_.format() != device.format() || under_.size() != onImage.size())
        return false;
    const size_t bytes = size_t(onImage.width()) * 4;
    for (int y = 0; y < onImage.height(); ++y)
        if (std::memcmp(under_.constScanLine(y), device.constScanLine(onImage.y() + y) + onImage.x() * 4, bytes)
            != 0)
            return false;
    return true;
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
    // The whole bar is painted again, over what its parent painted beneath:
    // the image the paint goes to holds those pixels, the system clip all of
    // the bar, so writing its pixels is what a painter's copy would do.
    QRect onImage;
    QImage* device = paintedImage(this, onImage);
    if (!device)
        return false;
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const Key key{size(), minimum(), maximum(), int(option.state.toInt()), option.palette.cacheKey()};
    if (!(key == key_) || !sameUnder(*device, onImage)) {
        key_ = key;
        under_ = device->copy(onImage);
        // The spliced columns come from other columns: only an even
        // background lies alike under both.
        even_ = evenRows(under_);
        if (even_) {
            const int middle = int(minimum() + range / 2);
            empty_ = drawnAt(minimum(), under_);
            full_ = drawnAt(maximum() - 1, under_);
            middle_ = drawnAt(middle, under_);
            middleFill_ = int((qint64(middle) - minimum()) * w / range);
        }
    }
    if (!even_ || middleFill_ < NearStart || middleFill_ > w - NearEnd)
        return false;
    // The full bar up to a few columns before the fill's end, the middle
    // picture's columns around its own end there, the empty bar after.
    const int h = height();
    const QPoint at = onImage.topLeft();
    copyPicture(*device, at, QRect(0, 0, fill - Before, h), full_);
    copyPicture(*device, at, QRect(fill - Before, 0, Before + After, h), middle_, QPoint(middleFill_ - fill, 0));
    copyPicture(*device, at, QRect(fill + After, 0, w - fill - After, h), empty_);
    return true;
}
