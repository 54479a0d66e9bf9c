#pragma once
// The picture a widget's painter draws into, for widgets that repaint by
// copying kept pictures of themselves: a 32-bit image (a window's backing
// store, a rendering) holding the whole widget at a whole-pixel offset.
// Anything else (scaled painting, a pixmap, a printer) gets nullptr, and the
// widget paints as usual.
#include <QRect>
#include <QRgb>

class QImage;
class QPainter;
class QRegion;
class QWidget;

// area: the widget's rectangle; onDevice receives where it lies in the image.
const QImage* backingImage(const QPainter& p, const QRect& area, QRect& onDevice);

// The image a widget's paint in progress goes to (the window's backing store
// during the window's repaint, an image rendered to), when it is 32 bits a
// pixel (RGB32, ARGB32 or its premultiplied form), unscaled and not shared;
// at receives where the widget's origin lies on it. nullptr otherwise.
QImage* redirectedImage(const QWidget* w, QPoint& at);

// The image a widget's paint in progress goes to, as redirectedImage, when
// the widget's painters would neither move, clip nor fade what they paint
// (a parent's rendering through a painter may) and the whole widget lies on
// it; onImage receives the widget's rectangle on it. nullptr otherwise.
QImage* paintedImage(const QWidget* w, QRect& onImage);

// Copies a picture of the widget (the image's format) into part, a rectangle
// of the widget whose origin lies at at on the image: the widget's pixel p
// gets the picture's pixel p + shift. What lies outside either is left.
void copyPicture(QImage& image, QPoint at, const QRect& part, const QImage& picture, QPoint shift = {});

// Fills the parts (widget coordinates; at as above) with one opaque colour,
// row by row with the C library's wide-character fill (a 32-bit word here,
// written many pixels a step): an opaque colour is the same word in all
// three formats redirectedImage accepts.
void fillOpaque(QImage& image, QPoint at, const QRegion& parts, QRgb colour);
