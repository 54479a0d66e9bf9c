// The panel widget: its picture and labels scaled to its size, and clicks
// and pointer movements forwarded in the panel's twips.
#include "GraphsFixture.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"

#include <QApplication>
#include <QMouseEvent>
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
