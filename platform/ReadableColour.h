#pragma once
// Coloured marks the windows draw on a background they do not choose (the
// palette's window, a value box's alarm colour): each readable there and in
// its own hue. The design's colour where it reaches the contrast its use asks
// (WCAG: 4.5:1 for text, 3:1 for a symbol such as a marker or a line);
// otherwise the same hue and saturation made lighter (on a dark background)
// or darker (on a light one) until it does, never so pale or so dark that the
// hue is lost. Where no shade of the hue reaches it (a middle grey), the most
// readable of them.
#include <QColor>

namespace platform {

// What a colour marks, and so the contrast it needs.
enum class Ink { Text, Symbol };

// WCAG's contrast ratio of two colours (1 to 21).
double contrastRatio(QColor a, QColor b);

// The contrast ink needs: 4.5 for text, 3 for a symbol.
double neededContrast(Ink ink);

// True when c still shows its hue: at least half its colour (HSV saturation;
// a paler tint reads as white) and a perceived lightness (CIE L*) of 30 or
// more (darker, small text passes for black beside black text: #580000 is at
// 16, even maroon, #800000, at 25.5; #940000 is at 30).
bool showsItsHue(QColor c);

// The shade of design that reads as ink on background.
QColor readableColour(QColor design, QColor background, Ink ink = Ink::Text);

}  // namespace platform
