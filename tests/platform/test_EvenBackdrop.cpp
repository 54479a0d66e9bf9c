// Widgets kept opaque over the even colour their parents paint beneath them
// show on the window, pixel for pixel, what the same widgets show when the
// parents paint beneath them: two windows, one with the backdrop kept, the
// other without, through new texts, values, colours, partial repaints and a
// move; and the kept window's parents are not repainted for a new text.
#include "platform/EvenBackdrop.h"
#include "platform/DisplayBox.h"
#include "platform/GroupBoxGrid.h"
#include "platform/PictureCacheStyle.h"

#include <QBackingStore>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct PaintCount : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        n += e->type() == QEvent::Paint;
        return false;
    }
};

// A window with a box on its own background and, in a group box, two boxes,
// a caption and a gauge: the main window's kinds of places.
struct Window {
    QWidget window;
    QVBoxLayout* outer = new QVBoxLayout(&window);
    DisplayBox* top = new DisplayBox;
    QGroupBox* group = new QGroupBox(QStringLiteral("Readings"));
    QGridLayout* grid = groupBoxGrid(group);
    DisplayBox* a = new DisplayBox;
    DisplayBox* b = new DisplayBox;
    QProgressBar* gauge = new QProgressBar;
    PaintCount boxPaints, parentPaints;

    explicit Window(bool kept)
    {
        outer->setContentsMargins(7, 5, 9, 4);
        outer->addWidget(top, 0, Qt::AlignRight);
        outer->addWidget(group);
        grid->addWidget(new QLabel(QStringLiteral("Outdoor temperature")), 0, 0);
        grid->addWidget(a, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Gust")), 1, 0);
        grid->addWidget(b, 1, 1);
        grid->addWidget(gauge, 2, 0, 1, 2);
        gauge->setTextVisible(false);
        gauge->setFixedHeight(10);
        gauge->setStyle(pictureCacheStyle());
        for (DisplayBox* box : {top, a, b}) {
            box->setStyle(pictureCacheStyle());
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignCenter);
            box->setFixedWidth(box == top ? 80 : 140);
            box->setFocusPolicy(Qt::ClickFocus);  // as the windows' boxes: no focus frame at start
            box->installEventFilter(&boxPaints);
            if (kept)
                keepEvenBackdrop(box);
        }
        if (kept)
            keepEvenBackdrop(gauge);
        gauge->installEventFilter(&boxPaints);
        grid->parentWidget()->installEventFilter(&parentPaints);
        window.installEventFilter(&parentPaints);
        window.resize(300, 170);
        window.show();
    }
    QImage onScreen()
    {
        QPaintDevice* d = window.backingStore()->paintDevice();
        EXPECT_EQ(d->devType(), QInternal::Image);
        return static_cast<QImage*>(d)->copy(window.rect()).convertToFormat(QImage::Format_RGB32);
    }
};

// Runs change on both windows and waits until each has repainted.
template <class Change>
void onBoth(Window& kept, Window& plain, Change&& change)
{
    const int k = kept.boxPaints.n, p = plain.boxPaints.n;
    change(kept);
    change(plain);
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.boxPaints.n > k && plain.boxPaints.n > p; }));
}

TEST(EvenBackdrop, KeptWidgetsLookAsOverTheirParentsAndRepaintAlone)
{
    Window kept(true), plain(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept.window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain.window));
    onBoth(kept, plain, [](Window& w) {
        w.top->setText(QStringLiteral("16:07:32"));
        w.a->setText(QStringLiteral("+12.1 \u00B0C"));
        w.b->setText(QStringLiteral("8.6 km/h"));
        w.gauge->setValue(40);
    });
    EXPECT_EQ(kept.onScreen(), plain.onScreen());
    for (DisplayBox* box : {kept.top, kept.a, kept.b})
        EXPECT_TRUE(box->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_TRUE(kept.gauge->testAttribute(Qt::WA_OpaquePaintEvent));

    const int keptParents = kept.parentPaints.n, plainParents = plain.parentPaints.n;
    const char* const texts[] = {"16:07:42", "+12.3 \u00B0C", "11.2 km/h", "16:07:52", "-0.4 \u00B0C", "n.a."};
    for (int i = 0; i < 6; ++i) {
        onBoth(kept, plain, [&](Window& w) {
            w.top->setText(QString::fromUtf8(texts[i]));
            (i % 2 ? w.a : w.b)->setText(QString::fromUtf8(texts[(i + 3) % 6]));
            w.gauge->setValue(10 + 13 * i);
        });
        EXPECT_EQ(kept.onScreen(), plain.onScreen()) << i;
    }
    EXPECT_EQ(kept.parentPaints.n, keptParents);
    EXPECT_GT(plain.parentPaints.n, plainParents);

    // A part repainted alone, new colours (a new style sheet), and a move.
    onBoth(kept, plain, [](Window& w) { w.a->update(QRect(3, 2, 30, 9)); });
    EXPECT_EQ(kept.onScreen(), plain.onScreen());
    onBoth(kept, plain, [](Window& w) { w.b->setColors(Rgb{255, 192, 192}, Rgb{0, 0, 255}); });
    EXPECT_EQ(kept.onScreen(), plain.onScreen());
    onBoth(kept, plain, [](Window& w) { w.grid->setHorizontalSpacing(w.grid->horizontalSpacing() + 9); });
    EXPECT_EQ(kept.onScreen(), plain.onScreen());
    onBoth(kept, plain, [](Window& w) { w.b->setText(QStringLiteral("9.9 km/h")); });
    EXPECT_EQ(kept.onScreen(), plain.onScreen());
    EXPECT_TRUE(kept.b->testAttribute(Qt::WA_OpaquePaintEvent));
}

}  // namespace
