#pragma once
// Texts the windows show in red (a warning, a failure, a sensor error): red
// whatever the palette, and readable on their background, by the rule of
// every coloured mark (platform/ReadableColour.h): the design's red where it
// reads at 4.5:1 there; otherwise the same hue made lighter (on a dark
// background) or darker (on a light one) until it does, still visibly red.
#include "platform/Controls.h"
#include "platform/ReadableColour.h"
#include "platform/WidgetWatch.h"

#include <QColor>

class QLabel;

namespace platform {

// The red that stands for design on background.
QColor readableRed(QColor design, QColor background);
Rgb readableRed(Rgb design, Rgb background);

// Red text on a coloured ground (a value box's alarm colour): the red and the
// ground to draw it on. The ground stays where a visibly red shade of design
// reads at 4.5:1 on it. Where none does (on the dew alarm's blue only a
// near-black #580000 would, on its magenta a maroon #8e0000, which beside the
// black of the other boxes pass for black), the ground is made lighter
// (darker, if it is dark) in its own hue, step by step, just until one does:
// the colour still tells the alarm, and the text still tells the error in red.
template <class Colour>
struct RedOn {
    Colour red, ground;
};
RedOn<QColor> readableRedOn(QColor design, QColor ground);
RedOn<Rgb> readableRedOn(Rgb design, Rgb ground);

// The label's text in design red, readable on its window's background, again
// whenever the palette changes (a desktop switched to a dark theme). The
// label keeps the palette's other colours.
void showInRed(QLabel* label, QColor design);

}  // namespace platform
