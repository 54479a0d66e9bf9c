// The wind rose: the two histories, the dots, the markers and a drawn
// picture.
#include "graphs/WindHistory.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace graphs;

namespace {

void expectPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
}

}  // namespace

TEST(WindHistory, FirstReadingIsOneRedDotOnTheRim)
{
    WindHistory h;
    UpdateWindHistory(h, 90, 80, 4.2);
    const auto dots = windDots(h);
    ASSERT_EQ(dots.size(), 1u);
    expectPoint(dots[0].at, QPointF(750 + 510, 750));
    EXPECT_EQ(dots[0].colour, (Rgb{255, 0, 0}));
}

TEST(WindHistory, ColoursRunFromRedToYellowBySpeed)
{
    WindHistory h;
    for (double speed : {2.0, 4.0, 6.0})
        addWindReading(h, 0, speed);
    auto dots = windDots(h);
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_EQ(dots[0].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(dots[1].colour, (Rgb{255, 127, 0}));
    EXPECT_EQ(dots[2].colour, (Rgb{255, 255, 0}));
    // Older readings nearer the centre: radius i * 510 / N, north up.
    expectPoint(dots[0].at, QPointF(750, 750 - 170));
    expectPoint(dots[2].at, QPointF(750, 750 - 510));

    WindHistory same;
    for (int i = 0; i < 4; ++i)
        addWindReading(same, 45 * i, 3);
    for (const WindDot& d : windDots(same))
        EXPECT_EQ(d.colour, (Rgb{255, 0, 0}));
}

TEST(WindHistory, DirectionsOutsideTheCompassAreNotStored)
{
    WindHistory h;
    addWindReading(h, 360, 5);
    addWindReading(h, -1, 5);
    addWindReading(h, 359, 5);
    addWindReading(h, 22.5, 5);
    EXPECT_EQ(h.WindDirHistory[0], 2);
    EXPECT_EQ(h.WindDirHistory[1], 359);
    EXPECT_EQ(h.WindDirHistory[2], 22);  // a whole number, halves to even
    EXPECT_EQ(h.WindSpeedHistory[0], 4) << "every speed is stored";
}

TEST(WindHistory, AFullHistoryDropsItsOldest)
{
    WindHistory h;
    for (int i = 0; i < 721; ++i)
        addWindReading(h, i % 360, i);
    EXPECT_EQ(h.WindDirHistory[0], 720);
    EXPECT_EQ(h.WindDirHistory[1], 1) << "the first reading is gone";
    EXPECT_EQ(h.WindSpeedHistory[0], 720);
    EXPECT_EQ(h.WindSpeedHistory[720], 720);
    const auto dots = windDots(h);
    ASSERT_EQ(dots.size(), 720u);
    const QPointF first = dots.front().at - QPointF(750, 750);
    EXPECT_NEAR(std::hypot(first.x(), first.y()), 510.0 / 720, 1e-9);
}

TEST(WindHistory, Markers)
{
    WindHistory h;
    DrawWindHistory(h, 0, 90);
    // The gust marker's tip straight above the centre, the average's to the right.
    expectPoint(h.Line17.from, QPointF(750, 190));
    expectPoint(h.Line18.from, QPointF(750, 190));
    expectPoint(h.Line21.from, QPointF(1310, 750));
    // The tip's two sides reach radius 680, 5 (gust) and 3 (average) degrees apart.
    expectPoint(h.Line16.from, rosePoint(680, 545));
    expectPoint(h.Line16.to, rosePoint(680, 535));
    expectPoint(h.Line19.to, rosePoint(680, 450 - 3));
}

TEST(WindHistory, DrawnPicture)
{
    WindHistory h;
    for (int i = 0; i < 50; ++i)
        UpdateWindHistory(h, 90, 90, i);
    QImage image(103, 103, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintWindRose(painter, TwipMapping(WindPicSize, QRectF(0, 0, 103, 103)), h);
    painter.end();
    EXPECT_EQ(image.pixelColor(2, 100), QColor(Qt::black));
    // The newest (fastest) dot, yellow, at radius 510 to the east.
    const QPointF d = TwipMapping(WindPicSize, QRectF(0, 0, 103, 103)).toPixels(QPointF(1260, 750));
    EXPECT_EQ(image.pixelColor(int(d.x()), int(d.y())), QColor(255, 255, 0));
    // The green circle crosses the vertical through the centre near the top.
    bool green = false;
    for (int y = 10; y < 20; ++y)
        green = green || image.pixelColor(50, y) == QColor(0, 255, 0);
    EXPECT_TRUE(green);
}
