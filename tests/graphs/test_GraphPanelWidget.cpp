// The panel widget: its picture and labels scaled to its size, and clicks
// and pointer movements forwarded in the panel's twips.
#include "GraphsFixture.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace graphs;

TEST(GraphPanelWidget, ForwardsClicksAndMovesInTwips)
{
    GraphPanelWidget w(3, SmallPanelSize);
    w.resize(324, 132);  // 5 twips a pixel
    w.show();
    QSignalSpy clicks(&w, &GraphPanelWidget::clicked);
    QSignalSpy moves(&w, &GraphPanelWidget::pointerMoved);
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(60, 30));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 3);
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(60, 30));
    EXPECT_EQ(clicks.size(), 1) << "only the left button clicks";

    QMouseEvent move(QEvent::MouseMove, QPointF(60, 30), QPointF(60, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves[0][0].toInt(), 3);
    EXPECT_EQ(moves[0][1].toPointF(), QPointF(300, 150));
}

TEST(GraphPanelWidget, ShowsItsPictureAndLabels)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false, 600);
    FlagSet flags;
    GraphRunFlags f = flags.bind();
    std::array<std::unique_ptr<GraphPanelWidget>, 6> widgets;
    std::array<QImage, 6> images;
    std::array<QImage*, 6> targets;
    for (int p = 0; p < 6; ++p) {
        widgets[p] = std::make_unique<GraphPanelWidget>(p, panelSize(p));
        widgets[p]->resize((panelSize(p) / 10).toSize());
        images[p] = widgets[p]->blankImage();
        targets[p] = &images[p];
    }
    renderPanels(*g, f, targets);
    for (int p = 0; p < 6; ++p) {
        widgets[p]->setImage(images[p]);
        widgets[p]->setOverlays(panelOverlays(*g, p));
    }
    const QImage shot = widgets[0]->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(650, 278));
    EXPECT_EQ(shot.pixelColor(640, 270), QColor(Qt::black));
    // The caption, right-aligned in its box at the top, in green.
    const QRectF caption = widgets[0]->mapping().toPixels(LargeCaptionRect.rect());
    int green = 0;
    for (int y = int(caption.top()); y < int(caption.bottom()); ++y)
        for (int x = int(caption.left()); x < int(caption.right()); ++x)
            green += shot.pixelColor(x, y) == QColor(0, 255, 0);
    EXPECT_GT(green, 30);
    // The legends' black boxes with coloured text ("Outdoor" in cyan).
    const QRectF legend = widgets[0]->mapping().toPixels(Label23Rect.rect());
    int cyan = 0;
    for (int y = int(legend.top()); y < int(legend.bottom()); ++y)
        for (int x = int(legend.left()); x < int(legend.right()); ++x)
            cyan += shot.pixelColor(x, y).blue() > 200 && shot.pixelColor(x, y).red() < 80;
    EXPECT_GT(cyan, 10);
}

namespace {

// The regions of the paint events a widget receives.
class PaintRegions : public QObject {
public:
    explicit PaintRegions(QWidget* w) { w->installEventFilter(this); }
    QList<QRegion> seen;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen << static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

}  // namespace

// A new picture repaints only the parts that differ from the one shown (a few
// dots of the rose, not its face); the same picture again repaints nothing.
TEST(GraphPanelWidget, RepaintsOnlyTheChangedPartsOfANewPicture)
{
    GraphPanelWidget w(3, SmallPanelSize);
    w.resize(324, 132);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QImage first = w.blankImage();
    w.setImage(first);
    w.repaint();  // nothing left pending
    PaintRegions paints(&w);
    QImage second = first.copy();
    second.setPixelColor(100, 40, Qt::red);
    second.setPixelColor(103, 42, Qt::red);
    const QPoint offset = w.panelRect().topLeft().toPoint();
    paints.seen.clear();
    w.setImage(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.seen.isEmpty(); }, 5000));
    const QRegion changed = paints.seen.last();
    EXPECT_TRUE(changed.contains(QRect(offset + QPoint(100, 40), QSize(4, 3))));
    EXPECT_LE(changed.boundingRect().width(), 4);
    EXPECT_LE(changed.boundingRect().height(), 16);
    EXPECT_EQ(w.grab().toImage().pixelColor(offset + QPoint(103, 42)), QColor(Qt::red));

    // The same picture again: only the part asked for later is painted.
    paints.seen.clear();
    w.setImage(second.copy());
    w.update(QRect(0, 0, 2, 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.seen.isEmpty(); }, 5000));
    EXPECT_EQ(paints.seen.last(), QRegion(0, 0, 2, 2));
}
