// The main window on a small screen: its smallest size fits a 1920 x 1080
// screen at a scale factor of 2 (its readings scroll then), and at that size
// no box is narrower than the longest text it shows.
#include "ui/DesktopFixture.h"

#include "ui/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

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

using MainWindowSize = DesktopTest;

TEST_F(MainWindowSize, TheSmallestWindowFitsAFullHdScreenAtScaleTwo)
{
    start();
    Form1* w = desktop->mainWindow();
    // 1920 x 1080 at scale factor 2 is 960 x 540 of the window's pixels,
    // less the title bar and borders of the desktop.
    const QSize room = QSize(960, 540) - QSize(16, 48);
    EXPECT_LE(w->minimumSizeHint().width(), room.width());
    EXPECT_LE(w->minimumSizeHint().height(), room.height());
    // Even with a failure line under the buttons.
    p->windows().setJobFailure(QStringLiteral("FTP"), QStringLiteral("14 Dec 2026 10:00:00 FTP Upload Failure. "
                                                                     "Missing template files."));
    QApplication::processEvents();
    EXPECT_LE(w->minimumSizeHint().height(), room.height());
}

TEST_F(MainWindowSize, TheWindowOpensWithinTheScreen)
{
    start();
    Form1* w = desktop->mainWindow();
    const QSize screen = w->screen()->availableGeometry().size();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->height(), screen.height());
    EXPECT_LE(w->minimumSize().width(), screen.width());
    EXPECT_LE(w->minimumSize().height(), screen.height());
}

// Where the screen has room, the window opens at a size that shows the
// readings and every graph panel whole: nothing scrolls.
TEST_F(MainWindowSize, WithRoomOnTheScreenNothingScrolls)
{
    start();
    Form1* w = desktop->mainWindow();
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
    ASSERT_TRUE(scroll);
    w->resize(w->unscrolledSize());
    QApplication::processEvents();
    EXPECT_EQ(w->size(), w->unscrolledSize());
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowSize, AtTheSmallestSizeNoBoxCutsItsText)
{
    start();
    Form1* w = desktop->mainWindow();
    // The longest texts the boxes show: the station's records, the day's
    // extremes and the readings with the widest numbers and the longest month.
    const struct {
        const char* box;
        const char* text;
    } longest[] = {
        {"TxtRainTot", "The total accumulated rainfall since 23:59 on September 30 is 9999.99 mm"},
        {"TxtWindHiG", "> 199.9 km/h, 360\u00B0 at 23:59 on 30 September"},
        {"TxtOShi", "+140.0 \u00B0F at 23:59 on 30 September"},
        {"TxtOSLo", "-40.0 \u00B0F at 23:59 on 30 September"},
        {"TxtOsHumHi", "< 100 % at 23:59 on 30  September"},
        {"TxtOsHumLo", "> 10 % at 23:59 on 30  September"},
        {"TxtTempMax", "+140 \u00B0F at 23:59"},
        {"TxtBarMax", "31.99 In.Hg at 23:59"},
        {"TxtGustMax", "201.6 km/h, 360\u00B0 at 23:59"},
        {"TxtRainMax", "39.37 In./hour at 23:59"},
        {"Text2_3", "1050 mB"},
        {"Text2_0", "-40.0 \u00B0F"},
        {"TxtPeakRain", "999.9 mm/hour"},
    };
    for (const auto& l : longest) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(l.box));
        ASSERT_TRUE(e) << l.box;
        e->setText(QString::fromUtf8(l.text));
    }
    w->resize(w->minimumSizeHint());
    QApplication::processEvents();
    EXPECT_EQ(w->size(), w->minimumSizeHint());
    for (const auto& l : longest) {
        SCOPED_TRACE(l.box);
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(l.box));
        EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), textRoom(e)) << e->width();
    }
    // What does not fit scrolls.
    auto* scroll = w->findChild<QScrollArea*>(QStringLiteral("BodyScroll"));
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->horizontalScrollBar()->maximum() > 0 || scroll->verticalScrollBar()->maximum() > 0);
    shoot(*w, "Form1-smallest");
}

}  // namespace
