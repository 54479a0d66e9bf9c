// The windows on a small screen. The main window's test runs only in the
// entries that give it a screen of its own (ctest: SmallScreen.At1366x768,
// an offscreen screen of that size, and SmallScreen.At1920x1080Scale1.5, a
// full HD screen at a scale factor of 1.5, 1280 x 720 of the window's
// pixels): the main window opens as wide as the screen has room for, and
// with readings arriving, a record's sentence that grows too (a long month
// name) it never needs a horizontal scroll bar, its graphs whole, under
// every style; a sentence longer than its box is elided, whole in its
// tooltip and accessible name. A dialog larger than the screen keeps its
// buttons in view without scrolling (on any screen too small for it: the
// default offscreen screen is one).
#include "ui/StyledScreen.h"
#include "station/StationRecords.h"

#include "app/Program.h"
#include "platform/ScreenFit.h"
#include "platform/TextFit.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using stationtest::Block;

namespace {

class SmallScreen : public StyledDesktopTest {
protected:
    void feed(const Block& b)
    {
        feedBlock(b.bytes());
        QApplication::processEvents();
    }
    static bool onALaptopScreen()
    {
        return QApplication::primaryScreen()->size() == QSize(1366, 768);
    }
};

// The same on a screen of its own, which its ctest entry gives it.
class MainWindowOnItsOwnScreen : public SmallScreen {};

const char* const StylesAndThemes[] = {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"};

// Each of the graph panels lies whole within the scroll area's width.
void graphsWhole(const QScrollArea& scroll, const Form1& w)
{
    const QWidget* viewport = scroll.viewport();
    int panels = 0;
    for (const QWidget* g : w.findChildren<QWidget*>()) {
        if (!g->isVisible() || !g->inherits("graphs::GraphPanelWidget"))
            continue;
        SCOPED_TRACE(g->objectName().toStdString());
        const QRect shown(g->mapTo(viewport, QPoint()), g->size());
        EXPECT_GE(shown.left(), 0);
        EXPECT_LE(shown.right(), viewport->width() - 1);
        ++panels;
    }
    EXPECT_GE(panels, 6);
}

TEST_F(MainWindowOnItsOwnScreen, ReadingsArrivingBringTheMainWindowNoHorizontalScrollBar)
{
    // A screen smaller than the window's unscrolled size, as its entry gives.
    const QSize screen = QApplication::primaryScreen()->size();
    ASSERT_TRUE(screen == QSize(1366, 768) || screen == QSize(1280, 720))
        << screen.width() << " x " << screen.height() << ": run it as SmallScreen.At1366x768 or At1920x1080Scale1.5";
    for (const char* style : StylesAndThemes) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        Form1* w = desktop->mainWindow();
        auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
        ASSERT_TRUE(scroll);
        // It takes the width the screen has: its readings scroll up and down.
        EXPECT_EQ(w->width(), platform::windowRoom(*w).width());
        auto* total = w->findChild<QLineEdit*>(QStringLiteral("TxtRainTot"));
        ASSERT_TRUE(total);
        const auto noHorizontalBar = [&] {
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        };
        QApplication::processEvents();  // the layout settles once shown
        noHorizontalBar();
        graphsWhole(*scroll, *w);
        // Readings arrive: the records in their longest month, the widest figures.
        feed(Block().date(30, 9).time(23, 59, 0).outTemp(59.9).pressure(1049).rainCounter(9999).gust(55.9, 360));
        feed(Block().date(30, 9).time(23, 59, 30).outTemp(-39.9).pressure(795).rainCounter(9999).gust(55.9, 360));
        noHorizontalBar();
        graphsWhole(*scroll, *w);
        if (screen == QSize(1366, 768)) {
            EXPECT_EQ(total->text(), platform::sentenceOf(*total));  // whole where there is room
        } else if (total->text() != platform::sentenceOf(*total)) {
            // Elided rather than scrolled sideways: the value stays, the
            // sentence is whole in its tooltip.
            EXPECT_TRUE(total->text().endsWith(QStringLiteral("9999 mm"))) << total->text().toStdString();
            EXPECT_EQ(total->toolTip(), platform::sentenceOf(*total));
        }
        if (total->text() == platform::sentenceOf(*total)) {
            EXPECT_EQ(total->accessibleName(), "Rain total");
        }
        // A month name of a hundred characters: the sentence is elided, whole
        // in its tooltip and accessible name; the window keeps its width.
        const int width = w->width();
        p->fields.MonthNames[3] = QString(100, QLatin1Char('M'));
        feed(Block().rainCounter(9999));
        noHorizontalBar();
        EXPECT_EQ(w->width(), width);
        const QString sentence = platform::sentenceOf(*total);
        EXPECT_TRUE(sentence.contains(QString(100, QLatin1Char('M')))) << sentence.toStdString();
        EXPECT_NE(total->text(), sentence);
        EXPECT_TRUE(total->text().contains(QChar(0x2026))) << total->text().toStdString();
        EXPECT_TRUE(total->text().endsWith(QStringLiteral("9999 mm"))) << total->text().toStdString();
        EXPECT_EQ(total->toolTip(), sentence);
        EXPECT_EQ(total->accessibleName(), "Rain total: " + sentence);
        graphsWhole(*scroll, *w);
        shoot(*w, QStringLiteral("Form1-%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(style).toStdString().c_str());
        p.reset();
    }
}

// The Internet dialog, larger than a small screen (1366 x 768 under Adwaita,
// or the offscreen platform's default screen), scrolls its fields; its
// buttons stay on the screen, unscrolled.
TEST_F(SmallScreen, TheInternetDialogsButtonsStayOnTheScreenWithoutScrolling)
{
    for (const char* style : StylesAndThemes) {
        SCOPED_TRACE(style);
        if (!useStyle(style))
            continue;
        start();
        p->windows().show(Form::OstrelFTPSetup);
        QApplication::processEvents();
        QWidget* dialog = desktop->widget(Form::OstrelFTPSetup);
        ASSERT_TRUE(dialog && dialog->isVisible());
        auto* scroll = dialog->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        if (onALaptopScreen() && QByteArray(style).startsWith("Adwaita")) {
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "the dialog fits: the test shows nothing";
        }
        const QRect screen = dialog->screen()->availableGeometry();
        int buttons = 0;
        for (const char* name : {"cmdUpload", "cmdFTP", "cmdMail", "Command5", "Command1"}) {
            SCOPED_TRACE(name);
            auto* b = dialog->findChild<QPushButton*>(QLatin1String(name));
            ASSERT_TRUE(b && b->isVisible());
            EXPECT_FALSE(scroll->isAncestorOf(b));
            EXPECT_TRUE(dialog->rect().contains(QRect(b->mapTo(dialog, QPoint()), b->size())));
            EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint()), b->size())));
            EXPECT_EQ(b->visibleRegion(), QRegion(b->rect()));
            ++buttons;
        }
        EXPECT_EQ(buttons, 5);
        shoot(*dialog, (std::string("OstrelFTPSetup-small-") + style).c_str());
        p.reset();
    }
}

}  // namespace
