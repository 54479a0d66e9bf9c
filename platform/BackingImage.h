#pragma once
// The picture a widget's painter draws into, for widgets that repaint by
// copying kept pictures of themselves: a 32-bit image (a window's backing
// store, a rendering) holding the whole widget at a whole-pixel offset.
// Anything else (scaled painting, a pixmap, a printer) gets nullptr, and the
// widget paints as usual.
#include <QRect>

class QImage;
class QPainter;

// area: the widget's rectangle; onDevice receives where it lies in the image.
const QImage* backingImage(const QPainter& p, const QRect& area, QRect& onDevice);
