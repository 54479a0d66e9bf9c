#pragma once
// The wind rose's picture kept from one reading to the next. The face
// (background, circle, letters) is drawn once for each size; each new figure
// of readings is painted over it on a working picture, after the face's
// pixels have been put back only where the last figure's readings may lie
// (the dots or their disc, and the marker lines). The dots are filled
// straight into its pixels, and the marker lines are drawn by one painter
// kept open on it. The picture handed out is one of two in turn, the one
// the window does not show: it takes the working picture's rows where its
// own readings lay and where the new ones lie. No picture is copied whole,
// and the result is, pixel for pixel, the face with the figure painted on
// it.
#include "graphs/WindHistory.h"

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <array>
#include <memory>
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
    // The spans of other too, row by row (the span from the leftmost to
    // the rightmost pixel of both).
    void merge(const RowSpans& other);
    // The spans in at most most bands of rows of one height, from the first
    // row with a span to the last, each band one rectangle from its leftmost
    // to its rightmost pixel, within width.
    QRegion bands(int width, int most) const;
};

// The dots of the readings filled straight into an RGB32 picture drawn
// through the mapping, oldest first: the pixels a painter without a clip or
// a transformation fills for each dot's rectangle.
void fillRoseDots(QImage& picture, const TwipMapping& mapping, const std::vector<WindDot>& dots);

// Where painting a figure's readings may change a picture drawn through the
// mapping: the dots' rectangles (the disc they stay within when they are
// many) and the marker lines, when they show.
RowSpans roseReadingsPlace(const TwipMapping& mapping, const RoseFigure& figure);

class RosePicture {
public:
    RosePicture();
    ~RosePicture();
    RosePicture(const RosePicture&) = delete;
    RosePicture& operator=(const RosePicture&) = delete;

    // The rose of the figure at the size (an RGB32 picture, black under the
    // face). The picture returned before stays as it was until the next call
    // but one, so a window may keep showing it meanwhile.
    const QImage& draw(QSize size, const RoseFigure& figure);
    // Where the picture just drawn may differ from the one drawn before it:
    // the places of both pictures' readings, in a few bands of rows; the
    // whole picture after a new face or the first picture.
    QRegion changedFromLast() const;

private:
    void newFace(QSize size, const TwipMapping& mapping);

    QImage face_;
    QImage working_;                    // the face and the last figure
    std::unique_ptr<QPainter> marker_;  // open on working_ for its size
    RowSpans workingPainted_;           // where working_'s readings may lie
    std::array<QImage, 2> pictures_;
    std::array<RowSpans, 2> painted_;  // where each picture's readings may lie
    size_t next_ = 0;
    bool newFace_ = true;  // no picture before the last drawn on this face
};

}  // namespace graphs
