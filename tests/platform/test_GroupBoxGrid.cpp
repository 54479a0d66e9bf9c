// A group box's inside repaints the parts it is asked for in the box's fill:
// parts drawn alone look exactly like the same parts of the whole drawn at
// once, and nothing around them is touched; filled straight on an image (the
// backing store) they are the pixels a painter's fill gives.
#include "platform/GroupBoxGrid.h"

#include <QBackingStore>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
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

// The window drawn on an image of a format the inside does not fill itself:
// a painter fills it. Returned in the format of the other pictures.
QImage drawnByPainter(QWidget* w, const QRegion& region)
{
    QImage image(w->size(), QImage::Format_RGB888);
    image.fill(Qt::magenta);
    w->render(&image, QPoint(), region);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage drawnOnImage(QWidget* w, const QRegion& region)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    w->render(&image, QPoint(), region);
    return image;
}

TEST(GroupBoxGrid, FilledOnAnImageAsAPainterFillsAndAsOnScreen)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(9, 7, 5, 3);
    QGroupBox* box = new QGroupBox(QStringLiteral("Extremes"));
    layout->addWidget(box);
    QGridLayout* grid = groupBoxGrid(box);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col) {
            auto* plain = new QWidget;  // paints nothing: the inside's fill shows
            plain->setFixedSize(30 + col, 12 + row);
            grid->addWidget(plain, row, col);
        }
    window.resize(260, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* inside = grid->parentWidget();
    ASSERT_NE(inside, box);
    const QRect place(inside->mapTo(&window, QPoint()), inside->size());
    ASSERT_NE(place.topLeft(), QPoint(0, 0));
    const QRegion parts[] = {QRegion(place), QRegion(place.x() + 3, place.y() + 2, 50, 20)
                                                 + QRegion(place.right() - 31, place.bottom() - 17, 30, 16)};
    for (const QRegion& part : parts)
        EXPECT_EQ(drawnOnImage(&window, part).copy(place), drawnByPainter(&window, part).copy(place));

    // On the window's backing store after a repaint of a part of the inside alone.
    struct Count : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } insidePaints;
    inside->installEventFilter(&insidePaints);
    inside->update(QRect(20, 10, 60, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return insidePaints.n > 0; }));
    QPaintDevice* device = window.backingStore()->paintDevice();
    ASSERT_EQ(device->devType(), QInternal::Image);
    const QImage screen = static_cast<QImage*>(device)->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(screen.copy(place), drawnByPainter(&window, QRegion(window.rect())).copy(place));
}

}  // namespace
