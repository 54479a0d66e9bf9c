#pragma once
// The wind rose's picture kept from one reading to the next. The face
// (background, circle, letters) is drawn once for each size; each new figure
// of readings is painted over it on one of two pictures in turn, the one the
// window does not show, after the face's pixels have been put back only
// where that picture's readings may lie (the dots or their disc, and the
// marker lines). No picture is copied whole, and the result is, pixel
// for pixel, the face with the figure painted on it.
#include "graphs/WindHistory.h"

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <array>
#include <vector>

namespace graphs {

// Part of a picture as a span of columns on each row.
struct RowSpans {
    std::vector<int> first, last;  // by row; first > last: none on that row
    RowSpans() = default;
    explicit RowSpans(int rows);
    // Whole pixels around a rectangle, margin pixels more.
    void add(const QRectF& pixels, int margin);
    // Whole pixels around an ellipse (centre, radii), margin pixels more.
    void addEllipse(QPointF centre, double rx, double ry, int margin);
    // The face's pixels back over the spans.
    void restore(QImage& picture, const QImage& face) const;
    // The spans in bands of rows, each band one rectangle from its
    // leftmost to its rightmost pixel, within width.
    QRegion bands(int width, int bandRows) const;
};

// Where painting a figure's readings may change a picture drawn through the
// mapping: the dots' rectangles (the disc they stay within when they are
// many) and the marker lines, when they show.
RowSpans roseReadingsPlace(const TwipMapping& mapping, const RoseFigure& figure);

class RosePicture {
public:
    // The rose of the figure at the size (an RGB32 picture, black under the
    // face). The picture returned before stays as it was until the next call
    // but one, so a window may keep showing it meanwhile.
    const QImage& draw(QSize size, const RoseFigure& figure);
    // Where the picture just drawn may differ from the one drawn before it:
    // the places of both pictures' readings, in bands of bandRows rows; the
    // whole picture after a new face or the first picture.
    QRegion changedFromLast(int bandRows) const;

private:
    QImage face_;
    std::array<QImage, 2> pictures_;
    std::array<RowSpans, 2> painted_;  // where each picture's readings may lie
    size_t next_ = 0;
    bool newFace_ = true;  // no picture before the last drawn on this face
};

}  // namespace graphs
