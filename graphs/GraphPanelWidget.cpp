#include "graphs/GraphPanelWidget.h"

#include "graphs/ChangedParts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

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

QImage GraphPanelWidget::blankImage()
{
    // The spare is handed over, not shared: painting on a shared picture
    // would copy it.
    QImage image = std::exchange(spare_, QImage());
    const QSize size = pictureSize();
    if (image.size() != size || image.format() != QImage::Format_RGB32 || image.devicePixelRatio() != 1)
        image = QImage(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void GraphPanelWidget::setImage(const QImage& image)
{
    const QRectF r = panelRect();
    const bool unscaled = QSizeF(image.size()) == r.size() && QSizeF(image_.size()) == r.size();
    setImage(image, unscaled ? changedParts(image_, image) : QRegion(image.rect()));
}

void GraphPanelWidget::setImage(const QImage& image, const QRegion& changed)
{
    const QRectF r = panelRect();
    const bool unscaled = QSizeF(image.size()) == r.size() && QSizeF(image_.size()) == r.size();
    // The picture replaced is the next one drawn on when nothing else holds
    // it; the one being drawn is then never the one shown, which it is
    // compared with.
    QImage replaced = std::exchange(image_, image);
    spare_ = replaced.isDetached() ? std::move(replaced) : QImage();
    if (!unscaled)
        update();
    else if (!changed.isEmpty())
        update(changed.translated(r.topLeft().toPoint()));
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
    if (image_.isNull())
        painter.fillRect(r, Qt::black);
    else if (QSizeF(image_.size()) == r.size() && r.topLeft().toPoint() == r.topLeft()) {
        // Part by part, each a plain copy of the picture's pixels: one draw
        // under a clip of several parts blends them row by row, which the
        // painter hands to other threads when the rows are many.
        const QRect picture(r.topLeft().toPoint(), image_.size());
        for (const QRect& asked : event->region())
            if (const QRect part = asked.intersected(picture); !part.isEmpty())
                painter.drawImage(part.topLeft(), image_, part.translated(-picture.topLeft()));
    } else if (QSizeF(image_.size()) == r.size())
        painter.drawImage(r.topLeft(), image_);
    else
        painter.drawImage(r, image_);
    // Labels wholly outside the parts painted again are left out: they
    // would draw nothing there.
    const TwipMapping m = mapping();
    std::vector<OverlayLabel> touched;
    for (const OverlayLabel& l : overlays_)
        if (event->region().intersects(m.toPixels(l.rect.rect()).toAlignedRect()))
            touched.push_back(l);
    paintOverlays(painter, m, touched);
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
