// A remembered picture is exactly what drawing gives, and it is drawn anew
// for a new key, size or background; a painter that cannot take a picture
// draws directly. A picture on one even colour is kept under that colour,
// the size and the format, and is what drawing on such pixels gives.
#include "platform/PictureMemo.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// An antialiased ring in a colour, inside r: edges that blend with the background.
void ring(QPainter& p, const QRect& r, QRgb colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(colour), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

QImage canvas(QRgb background)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// Draws the ring at (at) on a canvas, through the memo when one is given.
QImage drawn(PictureMemo* memo, QRgb background, QRgb colour, QPoint at, QSize size = {17, 12})
{
    QImage image = canvas(background);
    QPainter p(&image);
    p.translate(3, 2);  // as a widget's painter is moved to its place
    const QRect r(at, size);
    if (memo)
        memo->draw(p, r, {colour}, [colour](QPainter& q, const QRect& at) { ring(q, at, colour); });
    else
        ring(p, r, colour);
    return image;
}

TEST(PictureMemo, CopiesOnlyWhatIsDrawnFromTheSameKeySizeAndBackground)
{
    PictureMemo memo(64 * 1024);
    struct Case {
        QRgb background, colour;
        QPoint at;
        QSize size;
        int drawnAfter;  // pictures drawn so far
    } cases[] = {
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {5, 4}, {17, 12}, 1},
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {11, 9}, {17, 12}, 1},   // elsewhere on the same background
        {qRgb(240, 240, 240), qRgb(0, 160, 0), {5, 4}, {17, 12}, 2},    // a new colour
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {5, 4}, {18, 12}, 3},    // a new size
        {qRgb(30, 30, 90), qRgb(200, 0, 0), {5, 4}, {17, 12}, 4},       // a new background
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {2, 1}, {17, 12}, 4},    // the first again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y() << " " << c.size.width());
        EXPECT_EQ(drawn(&memo, c.background, c.colour, c.at, c.size), drawn(nullptr, c.background, c.colour, c.at, c.size));
        EXPECT_EQ(memo.drawn(), c.drawnAfter);
    }
}

TEST(PictureMemo, DrawsDirectlyWhereNoPictureCanStandIn)
{
    PictureMemo memo(64 * 1024);
    QImage scaled = canvas(qRgb(255, 255, 255)), reference = scaled;
    for (QImage* image : {&scaled, &reference}) {
        QPainter p(image);
        p.scale(1.5, 1.5);
        if (image == &scaled)
            memo.draw(p, QRect(2, 2, 10, 8), {1}, [](QPainter& q, const QRect& r) { ring(q, r, qRgb(0, 0, 0)); });
        else
            ring(p, QRect(2, 2, 10, 8), qRgb(0, 0, 0));
    }
    EXPECT_EQ(scaled, reference);
    EXPECT_EQ(memo.drawn(), 0);
}

TEST(PictureMemo, OneTooLargeToKeepIsStillDrawnRight)
{
    PictureMemo memo(16);  // bytes: no picture fits
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(drawn(&memo, qRgb(240, 240, 240), qRgb(200, 0, 0), {5, 4}),
                  drawn(nullptr, qRgb(240, 240, 240), qRgb(200, 0, 0), {5, 4}));
    EXPECT_EQ(memo.drawn(), 2);
}

// The ring drawn on size pixels of one colour in a format, straight or
// through the memo's pictures on even colours.
QImage onEven(PictureMemo* memo, QRgb background, QRgb colour, QSize size, QImage::Format format)
{
    const auto draw = [colour](QPainter& q, const QRect& at) { ring(q, at, colour); };
    if (memo)
        return memo->onEven(background, size, format, {colour}, draw);
    QImage image(size, format);
    image.fill(background);
    QPainter p(&image);
    draw(p, image.rect());
    return image;
}

TEST(PictureMemo, KeepsPicturesOnAnEvenColourByColourSizeAndFormat)
{
    PictureMemo memo(64 * 1024);
    const QImage::Format Rgb32 = QImage::Format_RGB32, Premultiplied = QImage::Format_ARGB32_Premultiplied;
    struct Case {
        QRgb background, colour;
        QSize size;
        QImage::Format format;
        int drawnAfter;  // pictures drawn so far
    } cases[] = {
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {14, 14}, Rgb32, 1},
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {14, 14}, Rgb32, 1},          // kept
        {qRgb(240, 240, 240), qRgb(0, 160, 0), {14, 14}, Rgb32, 2},          // a new colour
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {14, 15}, Rgb32, 3},          // a new size
        {qRgb(30, 30, 90), qRgb(200, 0, 0), {14, 14}, Rgb32, 4},             // a new background
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {14, 14}, Premultiplied, 5},  // a new format
        {qRgb(240, 240, 240), qRgb(200, 0, 0), {14, 14}, Rgb32, 5},          // the first again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.height() << " " << c.format);
        const QImage kept = onEven(&memo, c.background, c.colour, c.size, c.format);
        const QImage drawn = onEven(nullptr, c.background, c.colour, c.size, c.format);
        ASSERT_EQ(kept.format(), drawn.format());
        ASSERT_EQ(kept.size(), drawn.size());
        EXPECT_EQ(std::memcmp(kept.constBits(), drawn.constBits(), size_t(drawn.sizeInBytes())), 0);
        EXPECT_EQ(memo.drawn(), c.drawnAfter);
    }
    // The pixels of a canvas of that colour are a key of their own.
    drawn(&memo, qRgb(240, 240, 240), qRgb(200, 0, 0), {0, 0}, {14, 14});
    EXPECT_EQ(memo.drawn(), 6);
}

}  // namespace
