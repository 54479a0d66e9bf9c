// A group box's inside repaints the parts it is asked for in the box's fill:
// parts drawn alone look exactly like the same parts of the whole drawn at
// once, and nothing around them is touched.
#include "platform/GroupBoxGrid.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage drawn(QWidget* w, const QRegion& region)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    w->render(&image, QPoint(), region, QWidget::DrawChildren);
    return image;
}

TEST(GroupBoxGrid, PartsRepaintedAloneMatchTheWholeAndTouchNothingElse)
{
    QGroupBox box(QStringLiteral("Readings"));
    QGridLayout* grid = groupBoxGrid(&box);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            grid->addWidget(new QLabel(QStringLiteral("%1.%2 km/h").arg(row).arg(col)), row, col);
    box.resize(320, 170);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QWidget* inside = box.findChild<QLabel*>()->parentWidget();
    ASSERT_NE(inside, &box);

    const QRect all = inside->rect();
    const QImage whole = drawn(inside, all);
    // The inside is filled where no label draws (the style fills the box evenly).
    ASSERT_NE(whole.pixel(all.width() - 1, all.height() - 1), QColor(Qt::magenta).rgb());
    // Two corners (two boxes that changed far apart), and a band across.
    const QRegion parts[] = {
        QRegion(0, 0, 40, 20) + QRegion(all.width() - 40, all.height() - 20, 40, 20),
        QRegion(0, all.height() / 2 - 5, all.width(), 10) + QRegion(all.width() / 2, 0, 12, all.height()),
    };
    for (const QRegion& part : parts) {
        const QImage image = drawn(inside, part);
        int inPart = 0;
        for (int y = 0; y < all.height(); ++y)
            for (int x = 0; x < all.width(); ++x) {
                if (part.contains(QPoint(x, y))) {
                    ++inPart;
                    ASSERT_EQ(image.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
                } else {
                    ASSERT_EQ(image.pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;
                }
            }
        EXPECT_GT(inPart, 0);
    }
}

}  // namespace
