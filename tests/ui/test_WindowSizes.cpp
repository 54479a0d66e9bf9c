// Every window of the program on the screen it opens on: none opens larger
// than the screen or asks for more room than the screen has; a dialog larger
// than the screen scrolls, one that fits shows no scroll bar. ctest runs
// these once more on a 1920 x 1080 screen at a scale factor of 2 (960 x 540
// of the windows' pixels): WindowSizes.FullHdAtScaleTwo.
#include "ui/DesktopFixture.h"

#include "platform/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class WindowSizes : public DesktopTest {
protected:
    // Shows each window in turn (the main window is shown by start()).
    void forEachWindow(const std::function<void(Form, QWidget&)>& check)
    {
        for (int i = 0; i < int(Form::Count); ++i) {
            const Form f = Form(i);
            SCOPED_TRACE(formName(f));
            if (f != Form::Form1)
                p->windows().show(f);
            QApplication::processEvents();
            QWidget* w = desktop->widget(f);
            ASSERT_TRUE(w && w->isVisible());
            check(f, *w);
            if (f != Form::Form1)
                p->windows().hide(f);
        }
    }
};

TEST_F(WindowSizes, EveryWindowKeepsWithinTheScreen)
{
    start();
    forEachWindow([&](Form f, QWidget& w) {
        const QSize screen = w.screen()->availableGeometry().size();
        const QSize room = platform::windowRoom(w);
        EXPECT_LE(w.width(), screen.width()) << w.width();
        EXPECT_LE(w.height(), screen.height()) << w.height();
        // The smallest size the window allows leaves room for its frame.
        EXPECT_LE(w.minimumSize().width(), room.width()) << w.minimumSize().width();
        EXPECT_LE(w.minimumSize().height(), room.height()) << w.minimumSize().height();
        shoot(w, formName(f));
    });
}

TEST_F(WindowSizes, ADialogScrollsOnlyWhenTheScreenIsTooSmallForIt)
{
    start();
    int scrolling = 0;
    forEachWindow([&](Form, QWidget& w) {
        // The scroll area a dialog larger than the screen would need.
        auto* scroll = w.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        if (!scroll)
            return;
        // The room the screen leaves the contents above the buttons, which
        // never scroll.
        const int below = w.height() - scroll->height();
        const QSize room = platform::windowRoom(w) - QSize(0, below);
        const QWidget* body = scroll->widget();
        const QSize whole = body->minimumSizeHint().expandedTo(body->minimumSize());
        const bool fits = whole.width() <= room.width() && whole.height() <= room.height();
        const bool barShown = scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible();
        EXPECT_EQ(barShown, !fits) << whole.width() << "x" << whole.height();
        if (fits) {
            EXPECT_EQ(scroll->size(), scroll->widget()->size());  // as large as its contents
        } else {
            ++scrolling;
            // Scrolling one way takes no room from the other.
            if (whole.width() <= room.width()) {
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            }
            if (whole.height() <= room.height()) {
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
            }
        }
    });
    RecordProperty("scrolling", scrolling);
}

}  // namespace
