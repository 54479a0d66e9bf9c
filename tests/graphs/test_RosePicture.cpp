// The wind rose's kept picture: whatever the readings did before, each
// picture is pixel for pixel the face with the figure painted on it, as a
// fresh picture of the face and the readings would be.
#include "graphs/RosePicture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace graphs;

namespace {

// The rose drawn from nothing: a black picture, the face, the readings.
QImage freshRose(QSize size, const RoseFigure& figure)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const TwipMapping m(WindPicSize, QRectF(image.rect()));
    paintWindRoseFace(painter, m);
    paintWindRoseReadings(painter, m, figure);
    return image;
}

struct Step {
    const char* what;
    QSize size;
    std::function<void(WindHistory&)> change;
};

void readings(WindHistory& h, int count, double direction, double turn, double speed)
{
    for (int i = 0; i < count; ++i) {
        const double d = std::fmod(direction + i * turn + 720, 360);
        UpdateWindHistory(h, d, std::fmod(d + 40, 360), speed + (i % 7));
    }
}

// The pixels that differ between two pictures outside a region.
int outside(const QRegion& region, const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) && !region.contains(QPoint(x, y));
    return n;
}

}  // namespace

TEST(RosePicture, EveryPictureEqualsTheFaceWithItsReadingsPainted)
{
    const QSize small(154, 154), large(231, 232), odd(97, 160);
    const Step steps[] = {
        {"no readings, markers hidden", small, [](WindHistory&) {}},
        {"first reading", small, [](WindHistory& h) { readings(h, 1, 90, 0, 3); }},
        {"a steady wind", small, [](WindHistory& h) { readings(h, 40, 270, 0, 5); }},
        {"the wind veers", small, [](WindHistory& h) { readings(h, 30, 270, 7, 2); }},
        {"one more reading", small, [](WindHistory& h) { readings(h, 1, 10, 0, 9); }},
        {"the same readings again", small, [](WindHistory&) {}},
        {"a calm: no direction", small, [](WindHistory& h) { UpdateWindHistory(h, -1, 400, 0); }},
        {"history full, oldest dropped", small, [](WindHistory& h) { readings(h, 700, 0, 1, 1); }},
        {"full history moves on", small, [](WindHistory& h) { readings(h, 3, 180, 13, 20); }},
        {"the window grows", large, [](WindHistory& h) { readings(h, 1, 45, 0, 4); }},
        {"full history at the new size", large, [](WindHistory& h) { readings(h, 5, 300, -11, 0); }},
        {"markers hidden", large, [](WindHistory& h) { h.markersVisible = false; }},
        {"markers back", large, [](WindHistory& h) { readings(h, 1, 359, 0, 6); }},
        {"out of proportion", odd, [](WindHistory& h) { readings(h, 2, 200, 90, 30); }},
        {"back to the first size", small, [](WindHistory& h) { readings(h, 1, 0, 0, 1); }},
        {"all in one direction", small, [](WindHistory& h) { readings(h, 720, 123, 0, 7); }},
        {"turning a full circle", small, [](WindHistory& h) { readings(h, 360, 0, 1, 3); }},
    };
    WindHistory h;
    RosePicture rose;
    QImage shownBefore;
    QImage shownBeforeAsDrawn;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(h);
        const RoseFigure figure = roseFigure(h);
        const QImage expected = freshRose(s.size, figure);
        const QImage& picture = rose.draw(s.size, figure);
        ASSERT_EQ(picture.size(), s.size);
        ASSERT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_TRUE(picture == expected);
        // The picture a window showed until now stays as it was drawn, and
        // the new one differs from it only where the rose says it may.
        const QRegion changed = rose.changedFromLast();
        if (!shownBefore.isNull()) {
            EXPECT_TRUE(shownBefore == shownBeforeAsDrawn);
            EXPECT_EQ(outside(changed, shownBeforeAsDrawn, picture), 0);
        }
        if (shownBefore.isNull() || shownBefore.size() != s.size) {
            EXPECT_EQ(changed, QRegion(picture.rect())) << "a new face: the whole picture";
        } else {
            EXPECT_LT(changed.boundingRect().width() * changed.boundingRect().height(),
                      picture.width() * picture.height())
                << "not the whole picture";
        }
        shownBefore = picture;
        shownBeforeAsDrawn = picture.copy();
    }
}

TEST(RosePicture, ThePlaceOfTheReadingsHoldsEveryPixelTheyPaint)
{
    // Few dots (each its own place) and many (their disc).
    for (int count : {1, 30, 64, 65, 720}) {
        WindHistory h;
        readings(h, count, 0, 17, 2);
        const RoseFigure figure = roseFigure(h);
        for (QSize size : {QSize(154, 154), QSize(40, 41), QSize(300, 120)}) {
            SCOPED_TRACE(size.width());
            SCOPED_TRACE(count);
            QImage blank(size, QImage::Format_RGB32);
            blank.fill(Qt::black);
            QImage painted = blank.copy();
            QPainter painter(&painted);
            const TwipMapping m(WindPicSize, QRectF(painted.rect()));
            paintWindRoseReadings(painter, m, figure);
            painter.end();
            QImage outside = painted.copy();
            roseReadingsPlace(m, figure).restore(outside, blank);
            EXPECT_TRUE(outside == blank) << "a painted pixel lies outside the place";
        }
    }
}

// Reading after reading, from no readings to a full history, at sizes whose
// dots fall on whole pixels, on halves and in between: each picture is the
// fresh one, the picture before differs from it only inside the changed
// part, and that part is a few rectangles.
TEST(RosePicture, ReadingByReadingEachPictureIsTheFreshOne)
{
    for (QSize size : {QSize(154, 154), QSize(231, 232), QSize(97, 160), QSize(41, 40)}) {
        SCOPED_TRACE(size.width());
        WindHistory h;
        RosePicture rose;
        QImage before;
        for (int reading = 0; reading < 90; ++reading) {
            SCOPED_TRACE(reading);
            const double direction = std::fmod(reading * reading * 7 + reading * 31, 360);
            UpdateWindHistory(h, reading % 11 == 5 ? -1 : direction, std::fmod(direction + 170, 360),
                              (reading * 13) % 23);
            h.markersVisible = reading % 17 != 9;
            const RoseFigure figure = roseFigure(h);
            const QImage picture = rose.draw(size, figure);
            ASSERT_TRUE(picture == freshRose(size, figure));
            const QRegion changed = rose.changedFromLast();
            EXPECT_LE(changed.rectCount(), 4);
            if (!before.isNull()) {
                EXPECT_EQ(outside(changed, before, picture), 0);
            }
            before = picture;
        }
    }
}

// The dots filled straight into the pixels are the painter's fill of each
// dot's rectangle: on whole pixels, on halves, between, and partly or wholly
// off the picture.
TEST(RosePicture, DotsFilledByHandAreThePaintersDots)
{
    RoseFigure figure;
    for (int x = -40; x <= 1580; x += 37)
        for (int y = -40; y <= 1580; y += 41)
            figure.dots.push_back({QPointF(x + (y % 3) * 2.5, y + (x % 4) * 1.25), Rgb{255, quint8((x + y) & 255), 0}});
    for (QSize size : {QSize(154, 154), QSize(77, 77), QSize(308, 309), QSize(120, 40), QSize(1, 1)}) {
        SCOPED_TRACE(size.width());
        QImage painted(size, QImage::Format_RGB32);
        painted.fill(Qt::black);
        QImage filled = painted.copy();
        const TwipMapping m(WindPicSize, QRectF(painted.rect()));
        QPainter painter(&painted);
        paintWindRoseReadings(painter, m, figure);
        painter.end();
        fillRoseDots(filled, m, figure.dots);
        EXPECT_TRUE(filled == painted);
    }
}
