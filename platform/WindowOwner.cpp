#include "platform/WindowOwner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace platform {

void setWindowOwner(QWidget* window, QWidget* owner)
{
    if (!window)
        return;
    QWidget* shown = owner && owner->isVisible() ? owner->window() : nullptr;
    window->winId();  // the desktop's window, whose owner is set
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(shown ? shown->windowHandle() : nullptr);
}

QWidget* dialogOwner()
{
    // A disabled window would disable the dialog it owns.
    if (QWidget* active = QApplication::activeWindow(); active && active->isEnabled())
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible() && w->isEnabled())
            return w;
    return nullptr;
}

}  // namespace platform
