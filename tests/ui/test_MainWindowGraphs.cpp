// The main window with a day of readings in its graphs: every panel shows its
// curves inside its frame with axes, labels and legends, the wind rose its
// dots and markers, in two unit sets and after switching panels; the read-out
// and the window's one size. With OSTREL_GRAPH_PNG_DIR set the window's
// pictures are saved there to be looked at.
#include "graphs/GraphsFixture.h"
#include "support/WaitLimit.h"
#include "ui/DesktopFixture.h"

#include "graphs/GraphGeometry.h"
#include "graphs/GraphPanelWidget.h"
#include "graphs/Graphs.h"
#include "graphs/WindHistory.h"
#include "platform/SentenceBox.h"
#include "ui/MainWindow.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTest>

namespace {

using graphs::GraphPanelWidget;

const QByteArray MetricIni = "[Main]\r\nHasRun=True\r\nfWindkph=True\r\nfWindms=False\r\nfBarhpa=True\r\n"
                             "fBarmb=False\r\nfRainmm=True\r\nfTempC=True\r\n";
const QByteArray ImperialIni = "[Main]\r\nHasRun=True\r\nfWindknots=True\r\nfWindms=False\r\nfWindkph=False\r\n"
                               "fBarinhg=True\r\nfBarmb=False\r\nfBarhpa=False\r\nfRainin=True\r\nfRainmm=False\r\n"
                               "fTempF=True\r\nfTempC=False\r\n";

bool cyan(QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() > 200; }
bool green(QColor c) { return c.red() < 60 && c.green() > 200 && c.blue() < 60; }
bool seriesColour(QColor c) { return cyan(c) || c.red() > 200; }

class MainWindowGraphs : public DesktopTest {
protected:
    // The program started with these settings and a day of readings in the
    // store and the wind rose, drawn as after a load of the graph file.
    void startWithDay(const QByteArray& ini, bool imperial)
    {
        start(ini);
        fillDay(p->graphing.graph, imperial);
        for (int i = 0; i < 720; ++i) {
            const MinuteBoxes b = dayMinute(i * 2, imperial);
            wind(b.direction, 200, b.peakgust / 3.6);
        }
        newdata(p->graphs);
        refreshGraphPanels(p->graphs);
        desktop->refreshAll();
        unscrolled();
    }
    // A wind reading (directions in degrees, the gust in m/s) added to the rose.
    void wind(double gustFrom, double averageFrom, double gustMS)
    {
        CurrentConditions& c = p->stationLink.cc;
        c.gustDirection.set(gustFrom, p->units);
        c.averageDirection.set(averageFrom, p->units);
        c.gust.set(gustMS, p->units);
        UpdateWindHistory(p->graphs);
    }
    // The window opens within the screen, and the test's screen (800 x 600)
    // is smaller than it: sized as on a screen with room, nothing scrolled.
    void unscrolled()
    {
        QApplication::processEvents();
        auto* scroll = window()->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
        ASSERT_TRUE(scroll);
        const QSize missing = scroll->widget()->minimumSizeHint() - scroll->viewport()->size();
        window()->resize(window()->size() + missing.expandedTo(QSize(0, 0)));
        QApplication::processEvents();
    }
    Form1* window() const { return desktop->mainWindow(); }
    GraphPanelWidget* panel(int i) const
    {
        return window()->findChild<GraphPanelWidget*>(QStringLiteral("gPicture1_%1").arg(i));
    }
    QImage shot(const char* name) const
    {
        const QImage image = window()->grab().toImage();
        const QString dir = qEnvironmentVariable("OSTREL_GRAPH_PNG_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(image.save(QDir(dir).filePath(QString::fromLatin1(name))));
        }
        return image;
    }
    // A rectangle of a panel's twips in the window's picture.
    QRect inWindow(int i, const QRectF& twips) const
    {
        const QRectF r = panel(i)->mapping().toPixels(twips);
        return QRect(panel(i)->mapTo(window(), r.topLeft().toPoint()), r.size().toSize());
    }
    static int count(const QImage& image, const QRect& r, bool (*match)(QColor))
    {
        int n = 0;
        for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
            for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
                n += match(image.pixelColor(x, y));
        return n;
    }
    // Every panel shows curves inside its drawing area, green axes and
    // labels, and (small panels) nothing of a curve below the axis.
    void expectCurvesInFrames(const QImage& image)
    {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(panel(i) && panel(i)->isVisible());
            const graphs::PanelArea& a = graphs::panelArea(i);
            const QRect area = inWindow(i, QRectF(a.firstX, a.topY - 15, a.width, a.bottomY - a.topY + 30));
            EXPECT_GT(count(image, area, seriesColour), 40);
            EXPECT_GT(count(image, inWindow(i, QRectF(QPointF(0, 0), graphs::panelSize(i))), green), 40);
            const double below = a.bottomY + 30;
            const QRect under = inWindow(i, QRectF(a.firstX, below, a.width, i == 0 ? 80 : 60));
            EXPECT_EQ(count(image, under, seriesColour), 0);
        }
    }
};

TEST_F(MainWindowGraphs, DayOfReadingsInTwoUnitSetsAndAfterSwitching)
{
    startWithDay(MetricIni, false);
    const QSize size = window()->size();
    const GraphPanelLabels& l = p->graphing.graph.panels;
    EXPECT_EQ(l.gLabel12[0].Caption, "Temperature  °C");
    EXPECT_EQ(l.gLabel12[2].Caption, "Wind Speed km/h");
    EXPECT_EQ(l.gLabel12[3].Caption, "Barometer hPa");
    EXPECT_EQ(l.gLabel12[4].Caption, "Rainfall mm/Hr");
    EXPECT_TRUE(l.Label22.Visible && l.Label23.Visible && l.Label24.Visible);
    const QImage metric = shot("window-metric.png");
    expectCurvesInFrames(metric);
    // The rose: dots from red to yellow inside its circle.
    GraphPanelWidget* rose = window()->findChild<GraphPanelWidget*>(QStringLiteral("WindPic"));
    ASSERT_TRUE(rose);
    const QRect roseRect(rose->mapTo(window(), rose->panelRect().topLeft().toPoint()), rose->panelRect().size().toSize());
    EXPECT_GT(count(metric, roseRect, [](QColor c) { return c.red() > 200 && c.blue() < 80; }), 50);

    // Wind Speed into the large panel: its legends, and Temperature small.
    QTest::mouseClick(panel(2), Qt::LeftButton, {}, panel(2)->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(l.gLabel12[0].Caption, "Wind Speed km/h");
    EXPECT_EQ(l.gLabel12[2].Caption, "Temperature  °C");
    EXPECT_EQ(l.Label23.Caption, "Average");
    EXPECT_EQ(l.Label24.Caption, "Gust");
    EXPECT_FALSE(l.Label22.Visible);
    EXPECT_EQ(p->graphing.graph.GraphSlots[6], 0);
    EXPECT_EQ(p->graphing.graph.GraphSlots[0], 2);
    const QImage switched = shot("window-switched.png");
    expectCurvesInFrames(switched);
    // Yellow gust bars now in the large panel.
    const graphs::PanelArea& a = graphs::panelArea(0);
    EXPECT_GT(count(switched, inWindow(0, QRectF(a.firstX, a.topY, a.width, a.bottomY - a.topY)),
                    [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 60; }),
              100);
    EXPECT_EQ(window()->size(), size) << "the window keeps its size";
}

TEST_F(MainWindowGraphs, ImperialUnitsAndBarometerInTheLargePanel)
{
    startWithDay(ImperialIni, true);
    const GraphPanelLabels& l = p->graphing.graph.panels;
    EXPECT_EQ(l.gLabel12[0].Caption, "Temperature  °F");
    EXPECT_EQ(l.gLabel12[3].Caption, "Barometer In.Hg");
    EXPECT_EQ(l.gLabel12[4].Caption, "Rainfall In./Hr");
    expectCurvesInFrames(shot("window-imperial.png"));
    QTest::mouseClick(panel(3), Qt::LeftButton, {}, panel(3)->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(l.gLabel12[0].Caption, "Barometer In.Hg");
    EXPECT_FALSE(l.Label22.Visible || l.Label23.Visible || l.Label24.Visible);
    expectCurvesInFrames(shot("window-imperial-barometer.png"));
}

TEST_F(MainWindowGraphs, ReadoutOverTheLargePanel)
{
    startWithDay(MetricIni, false);
    GraphPanelWidget* large = panel(0);
    const QPoint at = large->mapping().toPixels(QPointF(500 + 5932.0 * 0.5, 1200)).toPoint();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(large->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(large, &move);
    const QString tip = large->toolTip();
    EXPECT_TRUE(tip.startsWith("Outdoor")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(" Indoor") && tip.contains(" Dew") && tip.contains(" at ")) << tip.toStdString();
    // In the margin the read-out stays as it was.
    QMouseEvent margin(QEvent::MouseMove, QPointF(2, 2), QPointF(large->mapToGlobal(QPoint(2, 2))), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(large, &margin);
    EXPECT_EQ(large->toolTip(), tip);
}

TEST_F(MainWindowGraphs, DisabledGraphsShowTheNoticeInTheirPlace)
{
    startWithDay(MetricIni, false);
    const QSize size = window()->size();
    connectMainCommands(p->commands, *window());
    window()->action(QStringLiteral("mnuDisableGraphs"))->trigger();
    desktop->refreshAll();
    QApplication::processEvents();
    ASSERT_TRUE(p->settings.display.DrwGrafs);
    auto* notice = window()->findChild<QLabel*>(QStringLiteral("Label25"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(panel(0)->isVisible());
    EXPECT_GE(notice->width(), panel(0)->width() * 9 / 10) << "in the large panel's place";
    shot("window-disabled.png");
    EXPECT_EQ(window()->size(), size);
}

TEST_F(MainWindowGraphs, WindowKeepsOneSizeWhateverItsTextsSay)
{
    start();
    unscrolled();
    const QSize size = window()->size();
    EXPECT_GE(size.width(), 1100);
    p->stationLink.live.status = LinkStatus::ReceiveOverflow;
    p->dayRecords.rainCaptions.lblRainY.Caption = QStringLiteral("Rainfall for the 24 hours prior to 10:00 am");
    // A rain total whose month reads 160 characters.
    p->fields.MonthNames[3] = QString(160, QLatin1Char('8'));
    qty::RainCounter& rain = p->stationLink.cc.rainCounter;
    rain.set(123456789, p->units);
    rain.sinceMonth = 3;
    p->stationLink.events.tell();
    desktop->refreshAll();
    QApplication::processEvents();
    auto* total = window()->findChild<platform::SentenceBox*>(QStringLiteral("TxtRainTot"));
    ASSERT_TRUE(total);
    // The box takes more lines for what its width does not hold, the whole
    // sentence shown, once the layout has taken its height; the window keeps
    // its size.
    (void)QTest::qWaitFor([total] { return total->height() >= total->heightForWidth(total->width()); }, HungMs);
    EXPECT_GT(total->text().size(), 200);
    EXPECT_GE(total->shownLines().size(), 3);
    EXPECT_EQ(total->shownLines().join(QString()), total->text());
    EXPECT_GE(total->height(), total->heightForWidth(total->width()));
    EXPECT_EQ(window()->size(), size);
}

}  // namespace

// The rose keeps its face between readings: each new reading, and a new size,
// still shows exactly the picture drawn whole from the readings.
TEST_F(MainWindowGraphs, RoseShowsEachNewReadingAsIfDrawnWhole)
{
    start(MetricIni);
    GraphPanelWidget* rose = window()->findChild<GraphPanelWidget*>(QStringLiteral("WindPic"));
    ASSERT_TRUE(rose);
    auto whole = [&] {
        QImage image = rose->blankImage();
        QPainter painter(&image);
        graphs::paintWindRose(painter, graphs::TwipMapping(graphs::WindPicSize, QRectF(image.rect())), p->graphing.graph.wind);
        return image;
    };
    for (auto [gust, average, size] : {std::tuple{90, 80, QSize()}, std::tuple{270, 250, QSize()},
                                       std::tuple{10, 350, QSize(190, 170)}, std::tuple{180, 200, QSize()}}) {
        SCOPED_TRACE(testing::Message() << "gust from " << gust);
        if (size.isValid())
            rose->resize(size);
        wind(gust, average, gust / 20.0);
        EXPECT_EQ(rose->image(), whole());
    }
}

namespace {

// A reading that leaves the rose's figure as it was (a full history of one
// direction and speed) keeps the picture it has; another figure gets a new one.
TEST_F(MainWindowGraphs, RoseIsDrawnAgainOnlyForANewFigure)
{
    start(MetricIni);
    GraphPanelWidget* rose = window()->findChild<GraphPanelWidget*>(QStringLiteral("WindPic"));
    ASSERT_TRUE(rose);
    auto reading = [&](int direction) {
        wind(direction, 200, 3);
        return rose->image().cacheKey();
    };
    for (int i = 0; i < graphs::WindCapacity; ++i)
        reading(120);
    const qint64 full = rose->image().cacheKey();
    EXPECT_EQ(reading(120), full);
    EXPECT_NE(reading(250), full);
}

// Panels no window shows are drawn when they show, with the picture a redraw
// then would make; the redraws while hidden draw nothing.
TEST_F(MainWindowGraphs, HiddenPanelsAreDrawnWhenTheyShow)
{
    startWithDay(MetricIni, false);
    const qint64 shown = panel(0)->image().cacheKey();
    desktop->hide(Form::Form1);
    fillDay(p->graphing.graph, false, 1000);
    newdata(p->graphs);
    EXPECT_EQ(panel(0)->image().cacheKey(), shown);

    desktop->show(Form::Form1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel(0)->image().cacheKey() != shown; }, HungMs));
    QImage drawnOnShow[6];
    for (int i = 0; i < 6; ++i)
        drawnOnShow[i] = panel(i)->image();
    repaintGraphPanels(p->graphs);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel(i)->image(), drawnOnShow[i]);
    }
    expectCurvesInFrames(shot("window-drawn-on-show.png"));
}

}  // namespace
