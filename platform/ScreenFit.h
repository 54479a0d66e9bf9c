#pragma once
// Windows larger than the screen that shows them (a small screen, or a large
// scale factor: 1920 x 1080 at a factor of 2 leaves a window 960 x 540 of
// its pixels): such a window keeps within the screen and its contents
// scroll, rather than running off the screen where its buttons can't be
// reached.
#include <QSize>

class QDialog;
class QWidget;

namespace platform {

// What the desktop's title bar and borders take around a window.
inline constexpr QSize WindowFrameAllowance(16, 48);

// The largest window the screen showing w has room for: the screen less its
// panels and the window's frame.
QSize windowRoom(const QWidget& w);

// Puts a dialog's contents (body, a child of the dialog holding its
// layout) in a scroll area that fills the dialog, above its row of buttons
// (buttons, a child of the dialog holding their layout, placed after the
// contents in the tab order; none: the body holds them) which never
// scrolls: the buttons stay in view. Where the
// screen has room the dialog is as before: its size and the limits its
// layout sets; on a smaller screen it opens as large as the screen allows
// and its contents scroll (each time it is shown, on the screen it opens
// on). Called once, after the layout is built (with the margins a window
// has).
void scrollWhenLargerThanScreen(QDialog& dialog, QWidget* body, QWidget* buttons = nullptr);

}  // namespace platform
