#include "graphs/GraphPanelWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace graphs {

GraphPanelWidget::GraphPanelWidget(int index, QSizeF twipSize, QWidget* parent)
    : QWidget(parent), index_(index), twipSize_(twipSize)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(int(twipSize.width() / 30), int(twipSize.height() / 30));
    setObjectName(QStringLiteral("gPicture1_%1").arg(index));
}

TwipMapping GraphPanelWidget::mapping() const
{
    return TwipMapping(twipSize_, QRectF(QPointF(0, 0), QSizeF(size())));
}

QImage GraphPanelWidget::blankImage() const
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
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
    overlays_ = std::move(labels);
    update();
}

void GraphPanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(rect(), Qt::black);
    else if (image_.size() == size())
        painter.drawImage(0, 0, image_);
    else
        painter.drawImage(QRectF(rect()), image_);
    paintOverlays(painter, mapping(), overlays_);
}

void GraphPanelWidget::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(index_, mapping().toTwips(event->position()));
    QWidget::mouseMoveEvent(event);
}

void GraphPanelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(index_);
    QWidget::mouseReleaseEvent(event);
}

void GraphPanelWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized(index_);
}

}  // namespace graphs
