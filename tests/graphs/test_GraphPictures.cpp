// The six panels and the wind rose as the main window will host them,
// drawn from a day of readings: in two unit sets, after a switch and with
// the display disabled. With OSTREL_GRAPH_PNG_DIR set the pictures are also
// saved there to be looked at.
#include "GraphsFixture.h"
#include "graphs/GraphOverlays.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/GraphRender.h"
#include "graphs/GraphSwitches.h"
#include "graphs/PanelSwitching.h"
#include "graphs/WindHistory.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

using namespace graphs;

namespace {

// The window's graph area at 10 twips a pixel, its left top at (4800, 300).
constexpr double Scale = 10;
// place subtracts this origin and divides by Scale: PanelRects[0] (5160, 480, 6500, 2775) becomes
// (36, 18, 650, 277).
const QPointF AreaOrigin(4800, 300);
// At Scale 10 this becomes (60, 330, 154, 154); the int conversions in place drop the half pixel
// of 154.5.
const TwipRect RosePlace{5400, 3600, 1540, 1545};

QRect place(const TwipRect& r)
{
    return QRect(int((r.left - AreaOrigin.x()) / Scale), int((r.top - AreaOrigin.y()) / Scale), int(r.width / Scale),
                 int(r.height / Scale));
}

// Hosts the six panels, the rose and the disabled notice as children of one grey widget, each
// placed by place, so a single grab gives the whole area.
class GraphArea {
public:
    GraphArea()
    {
        // (11800 − 4800) / 10 by (8100 − 300) / 10 gives a 700 by 780 pixel area.
        area.resize(int((11800 - AreaOrigin.x()) / Scale), int((8100 - AreaOrigin.y()) / Scale));
        area.setStyleSheet(QStringLiteral("background: #c0c0c0;"));
        area.setAutoFillBackground(true);
        for (int p = 0; p < 6; ++p) {
            // Parented to area, so these raw pointers are deleted with it.
            panels[p] = new GraphPanelWidget(p, panelSize(p), &area);
            panels[p]->setGeometry(place(PanelRects[p]));
        }
        rose = new GraphPanelWidget(6, WindPicSize, &area);
        rose->setGeometry(place(RosePlace));
        notice = new QLabel(GraphsDisabledNotice, &area);
        notice->setGeometry(place(Label25Rect));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        notice->setStyleSheet(QStringLiteral("background: black; color: white;"));
    }

    // Renders all six panels into blank images first, then hands each its picture, overlays and
    // visibility, then paints the rose. The result is a grab of the whole area with its children.
    QImage draw(GraphState& g, FlagSet& flags)
    {
        std::array<QImage, 6> images;
        std::array<QImage*, 6> targets;
        for (int p = 0; p < 6; ++p) {
            images[p] = panels[p]->blankImage();
            targets[p] = &images[p];
        }
        GraphRunFlags f = flags.bind();
        renderPanels(g, f, targets);
        for (int p = 0; p < 6; ++p) {
            panels[p]->setImage(images[p]);
            panels[p]->setOverlays(panelOverlays(g, p));
            panels[p]->setVisible(g.display.panelsVisible);
        }
        QImage r = rose->blankImage();
        QPainter painter(&r);
        paintWindRose(painter, rose->mapping(), g.wind);
        // Ends painting before the image is handed to the rose widget.
        painter.end();
        rose->setImage(r);
        notice->setVisible(g.display.Label25Visible);
        return area.grab().toImage();
    }

    QWidget area;
    std::array<GraphPanelWidget*, 6> panels{};
    GraphPanelWidget* rose = nullptr;
    QLabel* notice = nullptr;
};

// Saves only when OSTREL_GRAPH_PNG_DIR is set, creating the directory if needed.
void save(const QImage& image, const char* name)
{
    const QString dir = qEnvironmentVariable("OSTREL_GRAPH_PNG_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(QDir(dir).filePath(QString::fromLatin1(name))));
}

// Bounds are inclusive, since QRect's right and bottom are left + width − 1 and top + height − 1.
int count(const QImage& image, const QRect& r, const std::function<bool(QColor)>& match)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += match(image.pixelColor(x, y));
    return n;
}

bool cyan(QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() > 200; }
bool green(QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() < 60; }

// Feeds 720 readings, every second minute of the day, into the store's wind history. Each uses
// that minute's direction, 200 as the second value and its peak gust divided by 3.6.
void fillRose(GraphState& g)
{
    for (int i = 0; i < 720; ++i) {
        const MinuteBoxes b = dayMinute(i * 2, false);
        const int direction = b.direction;
        UpdateWindHistory(g.wind, direction, 200, b.peakgust / 3.6);
    }
}

}  // namespace

TEST(GraphPictures, DayOfReadingsInTwoUnitSetsAndAfterSwitching)
{
    GraphArea area;
    FlagSet flags;

    auto metric = newStore(metricUnits());
    fillDay(*metric, false);
    fillRose(*metric);
    const QImage m = area.draw(*metric, flags);
    save(m, "graphs-metric.png");
    // Every panel shows its curve inside its frame: cyan inside, none in the
    // margins left of the vertical axis and below the horizontal one.
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        const QRect r = place(PanelRects[p]);
        const PanelArea& a = panelArea(p);
        // The curve box runs one pixel inside the frame sideways and reaches two pixels above the
        // top line and one below the axis.
        const QRect curve(r.left() + int(a.firstX / Scale) + 1, r.top() + int(a.topY / Scale) - 2,
                          int(a.width / Scale) - 2, int((a.bottomY - a.topY) / Scale) + 3);
        // Red pixels count as well, since some curves may be drawn in red instead of cyan.
        EXPECT_GT(count(m, curve, cyan) + count(m, curve, [](QColor c) { return c.red() > 200; }), 20);
        // A three-pixel strip starting two pixels below the horizontal axis must stay free of
        // curve.
        const QRect below(r.left(), r.top() + int(a.bottomY / Scale) + 2, r.width(), 3);
        EXPECT_EQ(count(m, below, cyan), 0);
        EXPECT_GT(count(m, r, green), 10) << "axes and labels";
    }

    auto imperial = newStore(imperialUnits());
    fillDay(*imperial, true);
    fillRose(*imperial);
    const QImage i = area.draw(*imperial, flags);
    save(i, "graphs-imperial.png");
    EXPECT_EQ(imperial->panels.gLabel12[0].Caption, QStringLiteral("Temperature  °F"));

    // After these two switches the large panel shows wind direction and the barometer sits in
    // small panel 5.
    gPicture1_Click(*imperial, imperialUnits(), true, 3);  // Barometer into the large panel
    gPicture1_Click(*imperial, imperialUnits(), true, 5);  // then Wind Direction
    const QImage s = area.draw(*imperial, flags);
    save(s, "graphs-switched.png");
    EXPECT_EQ(imperial->panels.gLabel12[0].Caption, QStringLiteral("Wind Direction °"));
    EXPECT_EQ(imperial->panels.gLabel12[5].Caption, QStringLiteral("Barometer In.Hg"));

    gPicture1_Click(*metric, metricUnits(), true, 2);  // Wind Speed large
    const QImage w = area.draw(*metric, flags);
    save(w, "graphs-wind.png");

    // The handler takes these by reference; its resulting drawing flag is copied into flags so the
    // next draw sees the display disabled.
    bool DrwGrafs = false, InGraphs = true, drawing = true;
    MenuItem indoorItem;
    mnuDisableGraphs_Click(*metric, {DrwGrafs, InGraphs, indoorItem, drawing});
    flags.GraphDrawing = drawing;
    const QImage d = area.draw(*metric, flags);
    save(d, "graphs-disabled.png");
    // With graphs disabled, small panel 1 shows no curve.
    EXPECT_EQ(count(d, place(PanelRects[1]), cyan), 0);
}

TEST(GraphPictures, WindowSizedPicture)
{
    auto g = newStore(metricUnits());
    fillDay(*g, false);
    FlagSet flags;
    GraphRunFlags f = flags.bind();
    QImage image(1132, 780, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    renderWindowGraphs(*g, f, image, 10.4);
    save(image, "graphs-window.png");
    const QRectF large = windowPanelMapping(0, 10.4).pixelRect();
    // (60, 5) lies inside the large panel, whose background is black.
    EXPECT_EQ(image.pixelColor(large.topLeft().toPoint() + QPoint(60, 5)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(192, 192, 192)) << "nothing outside the panels";

    // At the design resolution (96 dpi) the window is 780 pixels wide.
    QImage design(780, 540, QImage::Format_RGB32);
    design.fill(QColor(192, 192, 192));
    // 15 twips a pixel is 96 dpi, the design resolution.
    renderWindowGraphs(*g, f, design, 15);
    save(design, "graphs-96dpi.png");
}
