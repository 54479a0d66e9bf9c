#pragma once
// Work a widget owes again when something about it changes (its palette, its
// place): run from the widget's own events, for as long as the widget lives.
#include <QEvent>

#include <functional>
#include <initializer_list>

class QWidget;

namespace platform {

// Runs redo() whenever w receives an event of one of types.
void whenWidgetEvent(QWidget* w, std::initializer_list<QEvent::Type> types, std::function<void()> redo);

// Runs redo() whenever w's palette changes (also when it changes because the
// application's palette or its parent's did).
void whenPaletteChanges(QWidget* w, std::function<void()> redo);

}  // namespace platform
