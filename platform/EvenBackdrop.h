#pragma once
// A widget whose parents paint one even colour beneath it (a value box on a
// group box's inside, a box on the window's plain background) made opaque.
// At a paint its parents made beneath the whole widget, the colour is read
// off the window's backing store; from then on each paint of the widget first
// fills the parts it repaints with that colour, straight on the image it is
// painted on, where the parents would have painted it, and the widget is
// marked opaque: a new text repaints the widget alone, without the window's
// walk down to it and its parents' paints. What the widget draws over the
// colour is the same either way. A move, a new size, palette or style, a
// show or hide, or the window's activation forgets the colour until the
// parents paint beneath the widget again; a widget that was opaque already
// is left alone.
#include <QRgb>

#include <optional>

class QWidget;

void keepEvenBackdrop(QWidget* w);

// The colour kept for a widget (above), the same word on the image as its
// parents' paint left there; none while it is not known (and for a widget
// that keeps none). During the widget's paint, the parts it repaints hold
// that colour when the widget's own paint starts.
std::optional<QRgb> evenBackdrop(const QWidget* w);
