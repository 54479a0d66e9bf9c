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
        const QRegion changed = rose.changedFromLast(16);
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
