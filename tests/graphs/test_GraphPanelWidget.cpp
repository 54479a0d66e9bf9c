// The panel widget: its picture and labels scaled to its size, and clicks
// and pointer movements forwarded in the panel's twips.
#include "GraphsFixture.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"
#include "graphs/PanelSwitching.h"
#include "graphs/RosePicture.h"
#include "graphs/WindHistory.h"
#include "support/PaintRegions.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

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

// Asks the widget for a paint (one even when nothing changed), waits for it
// and gives every part painted since the regions were last cleared.
QRegion paintedAgain(QWidget& w, PaintRegions& paints)
{
    w.update(QRect(0, 0, 1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !paints.seen.isEmpty(); }, 5000));
    QCoreApplication::sendPostedEvents();
    QRegion repainted;
    for (const QRegion& r : paints.seen)
        repainted += r;
    return repainted;
}

// What the window shows (the parts painted again over what it showed)
// against a paint of the whole widget, pixel for pixel.
bool showsAWholePaint(QWidget& w)
{
    const QImage onScreen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return onScreen.size() == whole.size() && onScreen == whole;
}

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

// Through a run of minutes, panel switches and a label shown and hidden, the
// parts a panel paints again (the new picture's changed parts, the places of
// the labels that changed, the labels over them) leave on screen what
// painting the whole panel gives, pixel for pixel.
TEST(GraphPanelWidget, RepaintedPartsMatchAWholePaint)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false, 600);
    FlagSet flags;
    for (int panel : {0, 4}) {
        SCOPED_TRACE(panel);
        GraphPanelWidget w(panel, panelSize(panel));
        w.resize((panelSize(panel) / 10).toSize());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        Label lowBattery;
        lowBattery.Caption = QStringLiteral("Low battery");
        lowBattery.ForeColor = {255, 0, 0};
        lowBattery.Visible = false;
        const auto show = [&] {
            std::array<QImage, 6> images;
            std::array<QImage*, 6> targets{};
            images[panel] = w.blankImage();
            targets[panel] = &images[panel];
            GraphRunFlags f = flags.bind();
            renderPanels(*g, f, targets);
            w.setImage(images[panel]);
            w.setOverlays(panelOverlays(*g, panel, panel == 0 ? &lowBattery : nullptr));
        };
        show();
        w.repaint();
        PaintRegions paints(&w);
        const std::vector<std::pair<const char*, std::function<void()>>> steps = {
            {"a minute", [&] { fillDay(*g, false, 1, QDateTime(QDate(2026, 12, 14), QTime(12, 1, 30))); }},
            {"another minute", [&] { fillDay(*g, false, 1, QDateTime(QDate(2026, 12, 14), QTime(12, 2, 30))); }},
            {"low battery shown", [&] { lowBattery.Visible = true; }},
            {"the large panel switched", [&] { gPicture1_Click(*g, metricUnits(), false, 2); }},
            {"low battery hidden", [&] { lowBattery.Visible = false; }},
            {"switched back", [&] { gPicture1_Click(*g, metricUnits(), false, 2); }},
        };
        for (const auto& [name, change] : steps) {
            SCOPED_TRACE(name);
            paints.seen.clear();
            change();
            show();
            const QRegion repainted = paintedAgain(w, paints);
            EXPECT_TRUE(showsAWholePaint(w));
            EXPECT_NE(repainted, QRegion(w.rect())) << "only parts are painted again";
        }
    }
}

// The wind rose, its parts that changed painted again: reading after
// reading, the window shows what painting the whole rose gives.
TEST(GraphPanelWidget, RoseRepaintedWhereItsPictureMayChangeMatchesAWholePaint)
{
    GraphPanelWidget w(6, WindPicSize);
    w.resize(154, 154);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    WindHistory h;
    RosePicture rose;
    PaintRegions paints(&w);
    for (int reading = 0; reading < 12; ++reading) {
        SCOPED_TRACE(reading);
        const double direction = std::fmod(200 + reading * 37, 360);
        UpdateWindHistory(h, direction, std::fmod(direction + 20, 360), 2 + reading % 5);
        if (reading == 8)
            h.markersVisible = false;
        paints.seen.clear();
        w.setImage(rose.draw(w.blankImage(), roseFigure(h)));
        paintedAgain(w, paints);
        EXPECT_TRUE(showsAWholePaint(w));
    }
}

// A panel's picture is drawn at the screen's pixel ratio in the panel's
// logical pixels: at 2 it has twice the pixels each way and is drawn anew at
// that resolution (not the picture at 1 scaled up); at 1 its pixels are
// those of a plain picture of the panel's size.
TEST(GraphPanelWidget, PictureAtThePixelRatio)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false, 600);
    FlagSet flags;
    GraphRunFlags f = flags.bind();
    for (int panel : {0, 3}) {
        SCOPED_TRACE(panel);
        GraphPanelWidget w(panel, panelSize(panel));
        w.resize((panelSize(panel) / 10).toSize());
        const auto drawn = [&](QImage image) {
            std::array<QImage*, 6> targets{};
            targets[panel] = &image;
            renderPanels(*g, f, targets);
            return image;
        };
        const QImage one = drawn(w.blankImage(1));
        const QImage two = drawn(w.blankImage(2));
        EXPECT_EQ(one.size(), w.pictureSize());
        EXPECT_EQ(two.size(), w.pictureSize() * 2);
        EXPECT_EQ(two.deviceIndependentSize(), QSizeF(w.pictureSize()));
        QImage scaledUp = one.scaled(two.size()).convertToFormat(two.format());
        scaledUp.setDevicePixelRatio(2);
        EXPECT_FALSE(two == scaledUp) << "drawn, not scaled up";
        QImage plain(w.pictureSize(), QImage::Format_RGB32);
        plain.fill(Qt::black);
        EXPECT_TRUE(one == drawn(plain));
    }
}
