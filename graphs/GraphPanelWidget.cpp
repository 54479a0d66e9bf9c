#include "graphs/GraphPanelWidget.h"

#include <QMouseEvent>
#include <QPainter>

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

QImage GraphPanelWidget::blankImage() const
{
    QImage image(pictureSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void GraphPanelWidget::setImage(const QImage& image)
{
    image_ = image;
    update();
}

void GraphPanelWidget::setOverlays(std::vector<OverlayLabel> labels)
{
    if (labels == overlays_)
        return;
    overlays_ = std::move(labels);
    update();
}

void GraphPanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF r = panelRect();
    if (image_.isNull())
        painter.fillRect(r, Qt::black);
    else if (QSizeF(image_.size()) == r.size())
        painter.drawImage(r.topLeft(), image_);
    else
        painter.drawImage(r, image_);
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
