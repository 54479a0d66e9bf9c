#pragma once
// The parts of a picture that differ from the one shown, in bands of rows (a
// new wind reading moves a few dots of the rose, not its whole face), so a
// window sends the server only those.
#include <QImage>
#include <QRegion>

namespace graphs {

// Rows compared together: each band's changed part is one rectangle.
constexpr int ChangedBandRows = 16;

// For each band of rows, the rectangle from the leftmost to the rightmost
// pixel that differs on any of its rows. Empty when nothing changed; the
// whole picture when the two cannot be compared (other sizes or formats, or
// not 32 bits a pixel).
QRegion changedParts(const QImage& shown, const QImage& next);

}  // namespace graphs
