/*
 * Finds the colour behind a widget by painting its parent's background into an image and sampling
 * it there, and reruns a callback on the widget events that can change that colour.
 */
#include "platform/Backdrop.h"

#include "platform/WidgetWatch.h"

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace platform {

QColor backdropOf(const QWidget& w)
{
    const QColor window = w.palette().color(QPalette::Window);
    QWidget* parent = w.parentWidget();
    if (!parent || parent->size().isEmpty())
        return window;
    QImage image(parent->size(), QImage::Format_RGB32);
    image.fill(window);
    parent->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // geometry() is in the parent's coordinates, as the image is; a centre outside the image falls
    // back to the window colour.
    const QPoint centre = w.geometry().center();
    return image.rect().contains(centre) ? image.pixelColor(centre) : window;
}

void whenBackdropMayChange(QWidget* w, std::function<void()> redo)
{
    whenWidgetEvent(w, {QEvent::PaletteChange, QEvent::StyleChange, QEvent::Show, QEvent::Move, QEvent::Resize},
                    std::move(redo));
}

}  // namespace platform
