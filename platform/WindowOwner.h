#pragma once
// Which window a dialog belongs to on the desktop: the window manager keeps
// it above its owner and minimises the two together. The relation is the
// desktop's only; the dialog does not become the owner's child widget, which
// would disable it whenever the owner is disabled (as the main window is
// while a dialog is waited for).
class QWidget;

namespace platform {

// Gives the window its owner while the owner is on show; with the owner
// hidden (in the tray, not yet shown) or none, the window stands alone.
// Takes effect when the window is next shown.
void setWindowOwner(QWidget* window, QWidget* owner);

// The window a message box or file dialog opens over (its parent): the
// active window, else the program's main window while it is on show; never
// a disabled window, which would disable the dialog; none otherwise.
QWidget* dialogOwner();

}  // namespace platform
