#include "ui/DesktopFixture.h"

#include "station/LinkWatchdog.h"
#include "station/ProcessBlock.h"
#include "core/WindowActions.h"
#include "ui/MainWindow.h"
#include "ui/BalloonWindow.h"
#include "support/WaitLimit.h"
#include "support/XDesktop.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>

namespace {

QList<BalloonWindow*> openNotices()
{
    QList<BalloonWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<BalloonWindow*>(w); t && t->isVisible())
            out << t;
    return out;
}

class DesktopNotices : public DesktopTest {
protected:
    QPoint bottomLeft(const char* box) const
    {
        auto* w = desktop->widget(Form::Form1)->findChild<QLineEdit*>(QString::fromLatin1(box));
        return w->mapToGlobal(QPoint(0, w->height()));
    }
};

struct AnchorCase {
    const char* anchor;
    const char* title;
    const char* icon;
    int ms;
    int iconIndex;
};

TEST_F(DesktopNotices, UnderTheAnchorBox)
{
    start();
    const AnchorCase cases[] = {
        {"TxtWindChill", "Clock Error", "!", 5000, 2},
        {"TxtHeatInd", "Log File", "i", 5000, 0},
        {"TxtHeatInd", "Almanac Archiving Error", "!", 10000, 2},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.title);
        const QList<BalloonWindow*> before = openNotices();
        raiseNotice(p->windows(), QString::fromLatin1(c.anchor), QString::fromLatin1(c.title), QStringLiteral("line 1\r\nline 2"),
                    QString::fromLatin1(c.icon), c.ms);
        QList<BalloonWindow*> added = openNotices();
        for (BalloonWindow* t : before)
            added.removeAll(t);
        ASSERT_EQ(added.size(), 1);
        BalloonWindow* tip = added.first();
        EXPECT_EQ(tip->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(tip->message(), "line 1\nline 2");
        EXPECT_EQ(tip->pos(), bottomLeft(c.anchor));
        EXPECT_EQ(tip->size(), QSize(312, 108));
        EXPECT_EQ(tip->iconIndex(), c.iconIndex);
        EXPECT_FALSE(tip->hasCloseBox());
        EXPECT_EQ(tip->autoCloseInterval(), c.ms);
        EXPECT_TRUE(tip->autoCloseActive());
        EXPECT_EQ(tip->parentWidget(), desktop->widget(Form::Form1));  // owned by the main window
        const BalloonNotice& n = raised.last();
        EXPECT_EQ(n.leftTwips, bottomLeft(c.anchor).x() * 15);
        EXPECT_EQ(n.topTwips, bottomLeft(c.anchor).y() * 15);
    }
    EXPECT_EQ(openNotices().size(), 3);  // several open at once
}

TEST_F(DesktopNotices, CommsErrorNoticeFromTheWatchdog)
{
    start();
    ComFailNotice(p->windows(), p->stationLink.clock);
    const QList<BalloonWindow*> first = openNotices();
    ComFailNotice(p->windows(), p->stationLink.clock);
    QList<BalloonWindow*> open = openNotices();
    ASSERT_EQ(open.size(), 2);
    open.removeAll(first.value(0));
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(first[0]->geometry(), open[0]->geometry());  // the same anchor: on top of each other
    EXPECT_EQ(open[0]->title(), "Comms Error");
    EXPECT_EQ(open[0]->pos(), bottomLeft("TxtWindChill"));
    EXPECT_EQ(open[0]->autoCloseInterval(), 10000);
    QPointer<BalloonWindow> upper = open[0];
    upper->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(upper.isNull());
    EXPECT_EQ(openNotices().size(), 1);
}

TEST_F(DesktopNotices, ClockErrorIsOneNoticeWhileTheClocksDisagree)
{
    start();
    p->stationLink.link.fullystarted = true;
    p->stationLink.clock.dtvar = clock.time.addSecs(45 * 60);
    auto clockNotices = [] {
        QList<BalloonWindow*> out;
        for (BalloonWindow* t : openNotices())
            if (t->title() == "Clock Error")
                out << t;
        return out;
    };
    checkStationClock(p->station.decoding, p->station.sink);
    const QList<BalloonWindow*> first = clockNotices();
    ASSERT_EQ(first.size(), 1);
    first[0]->move(first[0]->pos() + QPoint(0, 40));
    for (int block = 0; block < 5; ++block)
        checkStationClock(p->station.decoding, p->station.sink);
    EXPECT_EQ(raised.size(), 6);  // raised on every block ...
    EXPECT_EQ(clockNotices(), first);            // ... in the one window, put back in its place
    EXPECT_EQ(first[0]->pos(), bottomLeft("TxtWindChill"));
    EXPECT_TRUE(first[0]->autoCloseActive());
    // Once it has closed, the next block raises it in a new window.
    QPointer<BalloonWindow> gone = first[0];
    gone->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    checkStationClock(p->station.decoding, p->station.sink);
    EXPECT_EQ(clockNotices().size(), 1);
    // Other notices are not reused: a second Comms Error stacks on the first.
    ComFailNotice(p->windows(), p->stationLink.clock);
    ComFailNotice(p->windows(), p->stationLink.clock);
    EXPECT_EQ(openNotices().size(), 3);
}

TEST_F(DesktopNotices, ARecurringNoticeShowsEachTimeInOneKeptWindow)
{
    start();
    desktop->keepNoticeWindow("TxtWindChill", "FTP Message");
    const qsizetype raisedBefore = raised.size();
    auto successNotice = [&](const QString& server) {
        raiseNotice(p->station.sink.windows, "TxtWindChill", "FTP Message",
                    "Ostrel has successfully uploaded data to\r\n" + server, "i", 5000);
    };
    successNotice("ftp.one");
    const QList<BalloonWindow*> first = openNotices();
    ASSERT_EQ(first.size(), 1);
    QPointer<BalloonWindow> kept = first[0];
    EXPECT_EQ(kept->message(), "Ostrel has successfully uploaded data to\nftp.one");
    EXPECT_EQ(kept->pos(), bottomLeft("TxtWindChill"));
    EXPECT_EQ(kept->autoCloseInterval(), 5000);

    // Closed by its time: hidden, not destroyed, its window system window
    // kept for the next notice.
    ASSERT_TRUE(kept->testAttribute(Qt::WA_WState_Created));
    kept->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(openNotices().isEmpty());
    EXPECT_TRUE(kept->testAttribute(Qt::WA_WState_Created));

    // The next cycle's notice shows in it, as a new one would.
    successNotice("ftp.two");
    EXPECT_EQ(openNotices(), QList<BalloonWindow*>{kept.data()});
    EXPECT_EQ(kept->title(), "FTP Message");
    EXPECT_EQ(kept->message(), "Ostrel has successfully uploaded data to\nftp.two");
    EXPECT_EQ(kept->iconIndex(), 0);
    EXPECT_FALSE(kept->hasCloseBox());
    EXPECT_TRUE(kept->autoCloseActive());
    EXPECT_EQ(kept->pos(), bottomLeft("TxtWindChill"));

    // One raised while it is up stacks a window of its own, which goes when it closes.
    successNotice("ftp.three");
    QList<BalloonWindow*> open = openNotices();
    ASSERT_EQ(open.size(), 2);
    open.removeAll(kept.data());
    QPointer<BalloonWindow> stacked = open[0];
    EXPECT_EQ(stacked->message(), "Ostrel has successfully uploaded data to\nftp.three");
    stacked->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(stacked.isNull());
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(raised.size(), raisedBefore + 3);  // each raised notice is recorded
}

// A notice raised again never covers a newer one at its place: the clock
// check's notice, raised on every block while the clocks disagree, stays
// under an FTP notice raised after it, also once its window has closed and
// the next block shows it in another; each new notice goes on top, the
// FTP notice too when raised again after its own had closed. On a desktop
// of its own, where a window manager stacks the windows (the test runs
// itself again there, on the xcb platform).
TEST_F(DesktopNotices, ANoticeRaisedAgainNeverCoversANewerOne)
{
    if (XDesktop::runsElsewhere())
        return;
    Form1* main = startFramed();
    ASSERT_TRUE(main);
    p->stationLink.clock.dtvar = clock.time.addSecs(45 * 60);
    const auto block = [&] { checkStationClock(p->station.decoding, p->station.sink); };
    // (The test's own notices stay until it has looked.)
    const auto ftpNotice = [&] {
        raiseNotice(p->windows(), QStringLiteral("TxtWindChill"), QStringLiteral("FTP upload failure"),
                    QStringLiteral("The upload timed out"), QStringLiteral("!"), 10 * HungMs);
    };
    const auto shown = [](const char* title) -> BalloonWindow* {
        for (BalloonWindow* t : openNotices())
            if (t->title() == QLatin1String(title))
                return t;
        return nullptr;
    };
    // Once the notices are on the screen and the window manager has done
    // what was asked before: a window raised after it is on top of them.
    const auto settled = [&] {
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                for (BalloonWindow* t : openNotices())
                    if (!t->windowHandle() || !t->windowHandle()->isExposed())
                        return false;
                return true;
            },
            HungMs));
        QWidget probe(main, Qt::Tool | Qt::FramelessWindowHint);
        probe.resize(10, 10);
        probe.show();
        probe.raise();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (BalloonWindow* t : openNotices())
                    if (!XDesktop::stacksAbove(probe.winId(), t->winId()))
                        return false;
                return true;
            },
            HungMs));
    };
    const auto above = [](const QPointer<BalloonWindow>& upper, const QPointer<BalloonWindow>& lower) {
        return upper && lower && XDesktop::stacksAbove(upper->winId(), lower->winId());
    };

    block();
    ftpNotice();
    QPointer<BalloonWindow> clockError = shown("Clock Error");
    QPointer<BalloonWindow> ftp = shown("FTP upload failure");
    ASSERT_TRUE(clockError && ftp);
    settled();
    EXPECT_TRUE(above(ftp, clockError)) << "a new notice goes on top";
    block();
    ASSERT_EQ(shown("Clock Error"), clockError.data());
    EXPECT_EQ(raised.last().title, "Clock Error");
    settled();
    EXPECT_TRUE(above(ftp, clockError)) << "raised again in its window";

    // Closed by its time, it comes again in a new window.
    QPointer<BalloonWindow> gone = clockError;
    gone->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(gone.isNull());
    block();
    clockError = shown("Clock Error");
    ASSERT_TRUE(clockError);
    settled();
    EXPECT_TRUE(above(ftp, clockError)) << "raised again in a new window";

    // A switch's notice is newer than both, and stays above them.
    raiseNotice(p->windows(), QStringLiteral("TxtWindChill"), QStringLiteral("Minimize after start"),
                QStringLiteral("Ostrel will start minimized"), QStringLiteral("i"), 10 * HungMs);
    QPointer<BalloonWindow> toggled = shown("Minimize after start");
    ASSERT_TRUE(toggled);
    block();
    settled();
    EXPECT_TRUE(above(toggled, ftp));
    EXPECT_TRUE(above(toggled, clockError));
    EXPECT_TRUE(above(ftp, clockError));

    // The FTP notice again once its own has closed: a new notice, on top.
    for (BalloonWindow* t : {ftp.data(), toggled.data()})
        t->HideBalloon();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(ftp.isNull());
    ftpNotice();
    QPointer<BalloonWindow> again = shown("FTP upload failure");
    ASSERT_TRUE(again);
    settled();
    EXPECT_TRUE(above(again, clockError));
    block();
    settled();
    EXPECT_TRUE(above(again, clockError));
}

TEST_F(DesktopNotices, AJobsFailureStaysOnTheStatusBarUntilItsSuccess)
{
    start();
    auto barShown = [&] {
        auto* bar = desktop->mainWindow()->findChild<QStatusBar*>();
        return bar && bar->isVisible();
    };
    auto line = [&] { return desktop->mainWindow()->findChild<QLabel*>(QStringLiteral("JobFailures"))->text(); };
    EXPECT_FALSE(barShown());  // no bar while nothing failed
    QWidget* main = desktop->mainWindow();
    main->resize(main->minimumSizeHint());  // room on the screen below it
    const int height = main->height();
    p->windows().setJobFailure(QStringLiteral("FTP"), QStringLiteral("12:00 FTP failed"));
    EXPECT_GT(main->height(), height);  // the window grows by the line, its readings unscrolled
    p->windows().setJobFailure(QStringLiteral("Email"), QStringLiteral("12:01 Email send failed: refused"));
    EXPECT_TRUE(barShown());
    EXPECT_EQ(line(), "12:00 FTP failed\n12:01 Email send failed: refused");
    p->windows().setJobFailure(QStringLiteral("FTP"), QStringLiteral("12:10 FTP failed again"));
    EXPECT_EQ(line(), "12:10 FTP failed again\n12:01 Email send failed: refused");
    const int twoLines = main->height();
    p->windows().setJobFailure(QStringLiteral("FTP"), QString());
    EXPECT_LT(main->height(), twoLines);
    p->windows().setJobFailure(QStringLiteral("Email"), QString());
    EXPECT_FALSE(barShown());
    EXPECT_EQ(main->height(), height);
    EXPECT_TRUE(p->windows().jobFailures().isEmpty());
}

}  // namespace
