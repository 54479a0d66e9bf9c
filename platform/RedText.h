#pragma once
// Texts the windows show in red (a warning, a failure, a sensor error): red
// whatever the palette, and readable on their background. The design's red
// where it reads at 4.5:1 there; otherwise the same hue made lighter (on a
// dark background) or darker (on a light one) until it does.
#include "platform/Controls.h"

#include <QColor>

#include <functional>

class QLabel;
class QWidget;

namespace platform {

// The red that stands for design on background.
QColor readableRed(QColor design, QColor background);
Rgb readableRed(Rgb design, Rgb background);

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(QColor a, QColor b);

// The label's text in design red, readable on its window's background, again
// whenever the palette changes (a desktop switched to a dark theme). The
// label keeps the palette's other colours.
void showInRed(QLabel* label, QColor design);

// Runs redo() whenever w's palette changes (also when it changes because the
// application's palette or its parent's did).
void whenPaletteChanges(QWidget* w, std::function<void()> redo);

}  // namespace platform
