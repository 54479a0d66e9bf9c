#pragma once
// The colour a widget is seen on: what its parent paints behind it, which
// need not be a colour of the palette (a style's group box may tint the
// window's colour inside its frame).
#include <QColor>

#include <functional>

class QWidget;

namespace platform {

// What w's parent paints at w's centre, read from the parent's own painting
// (without its children, on the window's colour); w's window colour for a
// widget without a parent.
QColor backdropOf(const QWidget& w);

// Runs redo() whenever w's backdrop may have changed: its palette or the
// style changed, or it was shown, moved or resized.
void whenBackdropMayChange(QWidget* w, std::function<void()> redo);

}  // namespace platform
