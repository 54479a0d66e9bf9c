// The main window under the Fusion, Windows and Adwaita styles and a dark
// palette, read back from the screen (the offscreen platform's backing
// store, what the window last painted): the gust gauge shows each new value
// after a queued repaint, never one within the reading's pass; every caption
// is readable on the palette; no box's widest text is wider than the room
// the style leaves in it; the window opens without scroll bars where the
// screen has room. ctest runs the opening test once more on screens of
// 1600 x 1000 of the window's pixels at scale factors 1, 1.5 and 2
// (MainWindowOpening.*), where it must fit.
#include "ui/StyledScreen.h"
#include "support/WaitLimit.h"

#include "ui/GustGauge.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Counts the paint events of the widgets it watches.
class PaintCount : public QObject {
public:
    int count = 0;
    void watch(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The last column of a row whose colour is the bar's fill (-1: none).
int fillEnd(const QImage& image, int y, int from, int width, QColor fill)
{
    int end = -1;
    for (int x = 0; x < width; ++x) {
        const QColor c = image.pixelColor(from + x, y);
        const int d = std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) + std::abs(c.blue() - fill.blue());
        if (d < 60)
            end = x;
    }
    return end;
}

// A fresh stock progress bar of the gauge's size at a value.
QImage freshBar(const GustGauge& gauge, int value)
{
    QProgressBar bar;
    bar.setTextVisible(false);
    bar.setRange(0, gauge.maximum());
    bar.setValue(value);
    bar.resize(gauge.size());
    QImage image(gauge.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(gauge.palette().color(QPalette::Window));
    bar.render(&image);
    return image;
}

class MainWindowStyles : public StyledDesktopTest {
protected:
    // Runs the events until the widgets watched have painted.
    static bool painted(const PaintCount& c)
    {
        QElapsedTimer t;
        t.start();
        while (c.count == 0 && t.elapsed() < HungMs)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return c.count > 0;
    }
};

TEST_F(MainWindowStyles, TheGaugeShowsEachSmallRiseOnTheScreen)
{
    for (const char* style : Styles) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* window = desktop->mainWindow();
        auto* gauge = window->findChild<GustGauge*>(QStringLiteral("Gauge1"));
        ASSERT_TRUE(gauge);
        MainWindowLive& live = p->stationLink.live;
        live.Gauge1Max = 27;
        live.Gauge1Value = 0;
        p->stationLink.events.tell();
        QApplication::processEvents();
        const QColor fill = freshBar(*gauge, gauge->maximum()).pixelColor(gauge->width() / 2, gauge->height() / 2);
        const QPoint at = gauge->mapTo(window, QPoint());
        const int y = gauge->height() / 2;
        int steps = 0;
        for (double v = 10.0; v <= 13.0; v += 0.3) {
            SCOPED_TRACE(v);
            PaintCount during, after;
            during.watch(gauge);
            during.watch(window->findChild<QGroupBox*>());
            live.Gauge1Value = v;
            p->stationLink.events.tell();
            // Within the reading's pass the gauge only asks for a paint.
            EXPECT_EQ(during.count, 0);
            after.watch(gauge);
            ASSERT_TRUE(painted(after));
            const QImage screen = onScreen(*window);
            const int shown = fillEnd(screen, at.y() + y, at.x(), gauge->width(), fill);
            const int fresh = fillEnd(freshBar(*gauge, gauge->value()), y, 0, gauge->width(), fill);
            EXPECT_GT(fresh, 0);
            EXPECT_LE(std::abs(shown - fresh), 1) << shown << " on the screen, " << fresh << " fresh";
            ++steps;
        }
        EXPECT_GE(steps, 10);
        p.reset();
    }
}

TEST_F(MainWindowStyles, UnderADarkPaletteEveryCaptionIsReadable)
{
    const QPalette dark = darkPalette();
    QApplication::setPalette(dark);
    start();
    Form1* window = desktop->mainWindow();
    // Every caption has a text: the forecast's, the gauge's top and the rain captions too.
    p->stationLink.cc.forecast = {0, qty::Outlook::PartlyCloudy};
    p->stationLink.live.gaugeTop = 27;
    p->stationLink.events.tell();
    window->refresh();
    QApplication::processEvents();
    const QImage screen = onScreen(*window);
    int labels = 0;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // Those the screen shows (a small one scrolls the readings).
        if (!l->isVisible() || l->text().isEmpty() || l->objectName() == QLatin1String("WindPicLegend")
            || !screen.rect().contains(QRect(l->mapTo(window, QPoint()), l->size())))
            continue;
        SCOPED_TRACE(l->objectName().toStdString() + " " + l->text().toStdString());
        ++labels;
        const auto [text, back] = shownColours(screen, *l, *window);
        EXPECT_GE(contrast(text, back), 4.5) << text.name().toStdString() << " on " << back.name().toStdString();
    }
    EXPECT_GE(labels, 30);
    // With the window disabled (a dialog waited for) they grey as the palette does.
    window->setEnabled(false);
    QApplication::processEvents();
    const QImage disabled = onScreen(*window);
    for (const char* name : {"Label17", "Label36", "lblRainT", "lblRainY"}) {
        SCOPED_TRACE(name);
        auto* l = window->findChild<QLabel*>(QLatin1String(name));
        ASSERT_TRUE(l);
        EXPECT_EQ(shownColours(disabled, *l, *window).first, dark.color(QPalette::Disabled, QPalette::WindowText));
    }
}

// Room for text inside a box: its contents less the margins a line edit keeps.
int textRoom(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
    const QMargins m = e->textMargins();
    return r.width() - m.left() - m.right() - 2 * 2;
}

TEST_F(MainWindowStyles, NoBoxCutsItsWidestTextUnderAnyStyle)
{
    // The widest texts of the boxes, in the units that make them widest.
    const struct {
        const char* box;
        const char* text;
    } widest[] = {
        {"Text2_0", "+140.0 \u00B0F"},         {"Text2_1", " 100 %"},
        {"Text2_5", "-40.0 \u00B0F"},          {"TxtHeatInd", "+135.3 \u00B0F"},
        {"TxtWindChill", "-88.2 \u00B0F"},     {"Text2_8", "+122.0 \u00B0F"},
        {"Text2_9", "100 %"},                  {"Text2_3", "1013.2 mB"},
        {"TxtBarTrend", "Falling"},            {"Text2_2", "201.6 km/h"},
        {"Text2_7", "Avg. 333\u00B0"},         {"Text2_6", "125.3 MPH"},
        {"TxtWinDir", "Gust 272\u00B0"},       {"TxtPeakRain", "999.99 mm/hour"},
        {"TxtRainLH", "39.37 In."},            {"TxtTime", "23:59:59"},
        {"TxtDate", "September  30"},          {"TxtTempMax", "+140.0 \u00B0F at 23:59"},
        {"TxtBarMax", "1050.0 hPa at 23:59"},  {"TxtYBarMin", "31.99 In.Hg at 23:59"},
        {"TxtGustMax", "16.3 MPH, 272\u00B0 at 12:53"}, {"TxtYGustMax", "201.6 km/h, 360\u00B0 at 23:59"},
        {"TxtRainMax", "39.37 In./hour at 23:59"}, {"TxtHumMax", "< 100 % at 23:59"},
        {"TxtYTempMin", "- No data available yet -"}, {"TxtRainToday", "9999.99 mm"},
        {"TxtRainTot", "The total accumulated rainfall since 23:59 on September 30 is 9999.99 mm"},
        {"TxtWindHiG", "> 199.9 km/h, 360\u00B0 at 23:59 on 30 September"},
    };
    for (const char* style : Styles) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* w = desktop->mainWindow();
        for (const auto& b : widest) {
            SCOPED_TRACE(b.box);
            auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(b.box));
            ASSERT_TRUE(e);
            e->setText(QString::fromUtf8(b.text));
        }
        w->resize(w->minimumSizeHint());
        QApplication::processEvents();
        for (const auto& b : widest) {
            SCOPED_TRACE(b.box);
            auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(b.box));
            EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), textRoom(e)) << e->width();
        }
        shoot(*w, (std::string("Form1-widest-") + style).c_str());
        p.reset();
    }
}

// The window at its opening size shows everything unscrolled where the
// screen has room for that (MainWindowOpening.* in ctest: 1600 x 1000 of
// the window's pixels at scale factors 1, 1.5 and 2, where it must).
TEST_F(MainWindowStyles, TheWindowOpensWithoutScrollBarsWhereTheScreenHasRoom)
{
    const bool mustFit = qEnvironmentVariableIsSet("OSTREL_EXPECT_ROOM");
    for (const char* style : Styles) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* w = desktop->mainWindow();
        const QSize room = w->screen()->availableGeometry().size() - QSize(16, 48);
        const bool fits = w->unscrolledSize().width() <= room.width() && w->unscrolledSize().height() <= room.height();
        if (mustFit) {
            EXPECT_TRUE(fits) << w->unscrolledSize().width() << "x" << w->unscrolledSize().height() << " on "
                              << room.width() << "x" << room.height();
        }
        if (fits) {
            EXPECT_EQ(w->size(), w->unscrolledSize());
            auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
            ASSERT_TRUE(scroll);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        }
        shoot(*w, (std::string("Form1-opening-") + style).c_str());
        p.reset();
    }
}

}  // namespace
