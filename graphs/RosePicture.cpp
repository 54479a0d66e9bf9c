#include "graphs/RosePicture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace graphs {

namespace {

constexpr double Far = 1 << 20;
// Up to this many dots their own places are worked out; beyond, their disc's.
constexpr size_t FewDots = 64;
// The bands the changed part of a picture is told in: a few rectangles are
// quick to mark, paint and show, and the pixels they hold beyond the change
// are painted as they were.
constexpr int ChangedBands = 4;

bool usable(double v)
{
    return v > -Far && v < Far;
}

}  // namespace

RowSpans::RowSpans(int rows)
    : first(size_t(std::max(rows, 0)), std::numeric_limits<int>::max()), last(size_t(std::max(rows, 0)), -1)
{
}

void RowSpans::add(const QRectF& r, int margin)
{
    const int rows = int(first.size());
    const double x0 = r.x(), y0 = r.y(), x1 = x0 + r.width(), y1 = y0 + r.height();
    // A rectangle that is not a number, or far out, takes every pixel.
    const bool known = usable(x0) && usable(y0) && usable(x1) && usable(y1);
    // Cut towards zero, a pixel more covers the floor and the ceiling.
    const int top = known ? std::max(int(y0) - margin - 1, 0) : 0;
    const int bottom = known ? std::min(int(y1) + margin + 1, rows - 1) : rows - 1;
    const int left = known ? std::max(int(x0) - margin - 1, 0) : 0;
    const int right = known ? int(x1) + margin + 1 : int(Far);
    for (int y = top; y <= bottom; ++y) {
        first[size_t(y)] = std::min(first[size_t(y)], left);
        last[size_t(y)] = std::max(last[size_t(y)], right);
    }
}

void RowSpans::addEllipse(QPointF c, double rx, double ry, int margin)
{
    if (!(usable(c.x()) && usable(c.y()) && usable(rx) && usable(ry))) {
        add(QRectF(0, 0, Far, Far), 0);
        return;
    }
    const int rows = int(first.size());
    const int top = std::max(int(c.y() - ry) - margin - 1, 0);
    const int bottom = std::min(int(c.y() + ry) + margin + 1, rows - 1);
    for (int y = top; y <= bottom; ++y) {
        // The ellipse's widest point on the row's pixels (y .. y + 1).
        const double dy = std::max(0.0, std::max(y - c.y(), c.y() - (y + 1)));
        const double half = dy >= ry ? 0 : rx * std::sqrt(1 - (dy / ry) * (dy / ry));
        first[size_t(y)] = std::min(first[size_t(y)], std::max(int(c.x() - half) - margin - 1, 0));
        last[size_t(y)] = std::max(last[size_t(y)], int(c.x() + half) + margin + 1);
    }
}

void RowSpans::restore(QImage& picture, const QImage& face) const
{
    uchar* bits = picture.bits();  // one detach check for every row
    const qsizetype line = picture.bytesPerLine();
    const int width = picture.width();
    const size_t rows = std::min(first.size(), size_t(picture.height()));
    for (size_t y = 0; y < rows; ++y) {
        const int right = std::min(last[y], width - 1);
        if (right < first[y])
            continue;
        const size_t offset = size_t(first[y]) * sizeof(quint32);
        std::memcpy(bits + qsizetype(y) * line + offset, face.constScanLine(int(y)) + offset,
                    size_t(right - first[y] + 1) * sizeof(quint32));
    }
}

void RowSpans::merge(const RowSpans& other)
{
    if (other.first.size() > first.size()) {
        first.resize(other.first.size(), std::numeric_limits<int>::max());
        last.resize(other.last.size(), -1);
    }
    for (size_t y = 0; y < other.first.size(); ++y) {
        first[y] = std::min(first[y], other.first[y]);
        last[y] = std::max(last[y], other.last[y]);
    }
}

QRegion RowSpans::bands(int width, int most) const
{
    const int rows = int(first.size());
    int top = 0, bottom = rows - 1;
    const auto none = [&](int y) { return std::min(last[size_t(y)], width - 1) < first[size_t(y)]; };
    while (top < rows && none(top))
        ++top;
    while (bottom >= top && none(bottom))
        --bottom;
    QRegion region;
    if (bottom < top || most < 1)
        return region;
    const int bandRows = (bottom - top + most) / most;  // the rows in at most most bands
    for (int band = top; band <= bottom; band += bandRows) {
        const int end = std::min(band + bandRows - 1, bottom);
        int left = width, right = -1;
        for (int y = band; y <= end; ++y) {
            left = std::min(left, first[size_t(y)]);
            right = std::max(right, std::min(last[size_t(y)], width - 1));
        }
        if (right >= left)
            region += QRect(left, band, right - left + 1, end - band + 1);
    }
    return region;
}

void fillRoseDots(QImage& picture, const TwipMapping& m, const std::vector<WindDot>& dots)
{
    // The painter rounds each edge to the nearest pixel boundary and fills
    // the pixels between, within the picture.
    const int width = picture.width(), height = picture.height();
    const auto edge = [](double v, int size) { return std::clamp(qRound(std::clamp(v, -Far, Far)), 0, size); };
    const QSizeF size = roseDotSize(m);
    uchar* bits = picture.bits();
    const qsizetype line = picture.bytesPerLine();
    for (const WindDot& d : dots) {
        const QPointF at = m.toPixels(d.at);
        int x0 = edge(at.x(), width), x1 = edge(at.x() + size.width(), width);
        int y0 = edge(at.y(), height), y1 = edge(at.y() + size.height(), height);
        if (x1 < x0)
            std::swap(x0, x1);
        if (y1 < y0)
            std::swap(y0, y1);
        const QRgb colour = qRgb(d.colour.r, d.colour.g, d.colour.b);
        uchar* row = bits + qsizetype(y0) * line;
        for (int y = y0; y < y1; ++y, row += line)
            std::fill(reinterpret_cast<QRgb*>(row) + x0, reinterpret_cast<QRgb*>(row) + x1, colour);
    }
}

RowSpans roseReadingsPlace(const TwipMapping& m, const RoseFigure& f)
{
    RowSpans spans(int(std::ceil(m.pixelRect().bottom())));
    if (f.dots.size() <= FewDots) {
        // Each dot's rectangle as the readings are painted (a pixel more
        // around it for the painter's rounding): a wind from a few
        // directions changes a few parts of the rose, not its whole disc.
        const QSizeF dot = roseDotSize(m);
        for (const WindDot& d : f.dots)
            spans.add(QRectF(m.toPixels(d.at), dot), 1);
    } else {
        // Many dots: the disc they stay within, found with less work. A dot
        // is one design pixel (15 twips) from its point, so it stays within
        // its reach and a dot's diagonal of the centre.
        const double reach = DotsReach + 15 * M_SQRT2;
        const QPointF c = m.toPixels(RoseCentre);
        const QPointF edge = m.toPixels(RoseCentre + QPointF(reach, reach));
        spans.addEllipse(c, std::abs(edge.x() - c.x()), std::abs(edge.y() - c.y()), 1);
    }
    if (f.markersVisible)
        for (const MarkerLine& l : f.markers)
            spans.add(QRectF(m.toPixels(l.from), m.toPixels(l.to)).normalized(), 2);
    return spans;
}

RosePicture::RosePicture() = default;
RosePicture::~RosePicture() = default;  // the painter ends before its picture goes

void RosePicture::newFace(QSize size, const TwipMapping& m)
{
    marker_.reset();
    face_ = QImage(size, QImage::Format_RGB32);
    face_.fill(Qt::black);
    QPainter painter(&face_);
    paintWindRoseFace(painter, m);
    painter.end();
    working_ = face_.copy();
    marker_ = std::make_unique<QPainter>(&working_);
    workingPainted_ = RowSpans();
    pictures_ = {};
    painted_ = {RowSpans(), RowSpans()};
}

const QImage& RosePicture::draw(QSize size, const RoseFigure& figure)
{
    const TwipMapping m(WindPicSize, QRectF(QRect(QPoint(0, 0), size)));
    if (face_.size() != size)
        newFace(size, m);
    workingPainted_.restore(working_, face_);
    // The dots straight into the pixels, then the markers over them with the
    // painter kept open, as one painter drawing both would.
    fillRoseDots(working_, m, figure.dots);
    paintRoseMarkers(*marker_, m, figure);
    workingPainted_ = roseReadingsPlace(m, figure);

    QImage& picture = pictures_[next_];
    newFace_ = pictures_[next_ ^ 1].isNull();
    if (picture.isNull()) {
        picture = working_.copy();  // once for each size
    } else {
        RowSpans rows = painted_[next_];
        rows.merge(workingPainted_);
        rows.restore(picture, working_);
    }
    painted_[next_] = workingPainted_;
    next_ ^= 1;
    return picture;
}

QRegion RosePicture::changedFromLast() const
{
    const QImage& last = pictures_[next_ ^ 1];
    if (newFace_ || last.isNull())
        return QRegion(QRect(QPoint(0, 0), face_.size()));
    RowSpans both = painted_[next_ ^ 1];
    both.merge(painted_[next_]);
    return both.bands(last.width(), ChangedBands).intersected(last.rect());
}

}  // namespace graphs
