// The wind rose's picture: whatever the readings and sizes did before, each
// picture is pixel for pixel the face with the figure painted on it, as a
// fresh picture of the face and the readings would be, at its pixel ratio.
#include "graphs/RosePicture.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace graphs;

namespace {

// The size is in device-independent pixels and the buffer is ratio times larger. For example, 231
// × 232 at 1.5 rounds to 347 × 348 pixels.
QImage blank(QSize size, qreal ratio)
{
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

// The rose drawn from nothing: a black picture, the face, the readings.
QImage freshRose(QSize size, qreal ratio, const RoseFigure& figure)
{
    QImage image = blank(size, ratio);
    QPainter painter(&image);
    // The rose's twip area is mapped onto the device-independent size, so at ratio 2 the painter
    // draws 154 units across 308 pixels.
    const TwipMapping m(WindPicSize, QRectF(QPointF(0, 0), image.deviceIndependentSize()));
    paintWindRoseFace(painter, m);
    paintWindRoseReadings(painter, m, figure);
    return image;
}

void readings(WindHistory& h, int count, double direction, double turn, double speed)
{
    for (int i = 0; i < count; ++i) {
        // The sum stays non-negative, so fmod gives 0 up to 360. For example, 270 + 20 * 7 + 720 =
        // 1130 gives 50. The gust runs 40 degrees ahead, and the speed varies by i % 7.
        const double d = std::fmod(direction + i * turn + 720, 360);
        UpdateWindHistory(h, d, std::fmod(d + 40, 360), speed + (i % 7));
    }
}

struct Step {
    const char* what;
    QSize size;
    qreal ratio;
    std::function<void(WindHistory&)> change;
};

}  // namespace

TEST(RosePicture, EveryPictureEqualsTheFaceWithItsReadingsPainted)
{
    // The three sizes cover a square, a square one pixel off in height, and a picture taller than
    // it is wide.
    const QSize small(154, 154), large(231, 232), odd(97, 160);
    const Step steps[] = {
        {"no readings, markers hidden", small, 1, [](WindHistory&) {}},
        {"first reading", small, 1, [](WindHistory& h) { readings(h, 1, 90, 0, 3); }},
        {"a steady wind", small, 1, [](WindHistory& h) { readings(h, 40, 270, 0, 5); }},
        {"the wind veers", small, 1, [](WindHistory& h) { readings(h, 30, 270, 7, 2); }},
        {"a calm: no direction", small, 1, [](WindHistory& h) { UpdateWindHistory(h, -1, 400, 0); }},
        {"history full, oldest dropped", small, 1, [](WindHistory& h) { readings(h, 700, 0, 1, 1); }},
        {"the window grows", large, 1, [](WindHistory& h) { readings(h, 1, 45, 0, 4); }},
        {"markers hidden", large, 1, [](WindHistory& h) { h.markersVisible = false; }},
        {"out of proportion", odd, 1, [](WindHistory& h) { readings(h, 2, 200, 90, 30); }},
        {"a screen at twice the pixels", small, 2, [](WindHistory& h) { readings(h, 3, 10, 40, 8); }},
        {"and at one and a half", large, 1.5, [](WindHistory& h) { readings(h, 1, 0, 0, 1); }},
        {"back to the first size", small, 1, [](WindHistory& h) { readings(h, 1, 0, 0, 1); }},
    };
    WindHistory h;
    // One RosePicture and one history last across every step, so each draw follows everything the
    // earlier steps did. It must still equal the rose painted afresh on black.
    RosePicture rose;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(h);
        const RoseFigure figure = roseFigure(h);
        // Each step draws onto a new black picture and expects the result to keep that picture's
        // pixel size and ratio.
        const QImage picture = rose.draw(blank(s.size, s.ratio), figure);
        EXPECT_EQ(picture.size(), (QSizeF(s.size) * s.ratio).toSize());
        EXPECT_EQ(picture.devicePixelRatio(), s.ratio);
        EXPECT_TRUE(picture == freshRose(s.size, s.ratio, figure));
    }
}
