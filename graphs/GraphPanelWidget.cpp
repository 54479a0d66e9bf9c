#include "graphs/GraphPanelWidget.h"

#include "graphs/ChangedParts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace graphs {

GraphPanelWidget::GraphPanelWidget(int index, QSizeF twipSize, QWidget* parent)
    : QWidget(parent), index_(index), twipSize_(twipSize)
{
    setMouseTracking(true);
    setMinimumSize(int(twipSize.width() / 30), int(twipSize.height() / 30));
    setObjectName(QStringLiteral("gPicture1_%1").arg(index));
}

QRectF GraphPanelWidget::panelRect() const
{
    // Whole pixels, so the picture drawn for it is shown unscaled.
    const QSize fitted = twipSize_.scaled(QSizeF(size()), Qt::KeepAspectRatio).toSize().boundedTo(size());
    return QRectF(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted));
}

TwipMapping GraphPanelWidget::mapping() const
{
    return TwipMapping(twipSize_, panelRect());
}

QSize GraphPanelWidget::pictureSize() const
{
    return panelRect().size().toSize().expandedTo(QSize(1, 1));
}

QImage GraphPanelWidget::blankImage(qreal ratio) const
{
    QImage image(pixelSize(ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

QSize GraphPanelWidget::pixelSize(qreal ratio) const
{
    return (QSizeF(pictureSize()) * ratio).toSize();
}

bool GraphPanelWidget::fits(const QImage& image) const
{
    return image.devicePixelRatio() == devicePixelRatioF() && image.size() == pixelSize(image.devicePixelRatio());
}

void GraphPanelWidget::setImage(const QImage& image)
{
    const bool compared = fits(image) && fits(image_);
    const QRegion changed = compared ? changedParts(image_, image) : QRegion(image.rect());
    image_ = image;
    if (!compared) {
        update();
        return;
    }
    // The changed parts in the widget's logical pixels.
    const qreal ratio = image.devicePixelRatio();
    const QPointF at = panelRect().topLeft();
    QRegion parts;
    for (const QRect& r : changed)
        parts += QRectF(at + QPointF(r.topLeft()) / ratio, QSizeF(r.size()) / ratio).toAlignedRect();
    update(parts);
}

void GraphPanelWidget::setOverlays(std::vector<OverlayLabel> labels)
{
    if (labels == overlays_)
        return;
    // A label draws only inside its place: the places of the labels that
    // went or came are painted again, the rest of the panel stays.
    const TwipMapping m = mapping();
    QRegion changed;
    const auto addMissing = [&](const std::vector<OverlayLabel>& from, const std::vector<OverlayLabel>& in) {
        for (const OverlayLabel& l : from)
            if (std::find(in.begin(), in.end(), l) == in.end())
                changed += m.toPixels(l.rect.rect()).toAlignedRect();
    };
    addMissing(overlays_, labels);
    addMissing(labels, overlays_);
    overlays_ = std::move(labels);
    update(changed);
}

void GraphPanelWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRectF r = panelRect();
    if (image_.isNull()) {
        painter.fillRect(r, Qt::black);
    } else if (fits(image_)) {
        // Part by part, each a plain copy of the picture's pixels: one draw
        // under a clip of several parts blends them row by row, which the
        // painter hands to other threads when the rows are many.
        const qreal ratio = image_.devicePixelRatio();
        const QRectF picture(r.topLeft(), image_.deviceIndependentSize());
        for (const QRect& asked : event->region())
            if (const QRectF part = QRectF(asked).intersected(picture); !part.isEmpty())
                painter.drawImage(part, image_,
                                  QRectF((part.topLeft() - picture.topLeft()) * ratio, part.size() * ratio));
    } else {
        painter.drawImage(r, image_);  // until the picture for the new size comes
    }
    paintOverlays(painter, mapping(), overlays_);
}

void GraphPanelWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(index_, mapping().toTwips(event->position()));
    QWidget::mouseMoveEvent(event);
}

void GraphPanelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && panelRect().contains(event->position()))
        emit clicked(index_);
    QWidget::mouseReleaseEvent(event);
}

void GraphPanelWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized(index_);
}

}  // namespace graphs
