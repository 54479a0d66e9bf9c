// A dialog shown as if modal: the main window waits for its close, also
// while the dialog's own work has set it aside for a while.
#include "support/TestEnv.h"
#include "support/WaitLimit.h"

#include "core/DialogWait.h"

#include <QTest>

namespace {

class DialogWait : public TestEnv {
protected:
    WindowSystem windows;
    platform::Timer watchdog;
    DialogHost host{windows, watchdog};
    int continued = 0;

    void open()
    {
        watchdog.setInterval(HungMs);
        watchdog.start();
        openModalDialog(host, Form::OstrelFTPSetup, true, [this] { ++continued; });
    }
    // The main window and the watchdog as the open dialog leaves them, once
    // every event due has been served.
    void expectStillWaiting(const char* when)
    {
        SCOPED_TRACE(when);
        QCoreApplication::processEvents();
        EXPECT_FALSE(windows.mainEnabled());
        EXPECT_FALSE(watchdog.isActive());
        EXPECT_EQ(continued, 0);
    }
    void expectClosed()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return continued == 1; }, HungMs));
        EXPECT_TRUE(windows.mainEnabled());
        EXPECT_TRUE(watchdog.isActive());
    }
};

TEST_F(DialogWait, ADialogSetAsideAndShownAgainStaysModalUntilItIsHidden)
{
    open();
    windows.setAside(Form::OstrelFTPSetup);
    EXPECT_FALSE(windows.isVisible(Form::OstrelFTPSetup));
    expectStillWaiting("set aside");
    windows.show(Form::OstrelFTPSetup);
    expectStillWaiting("shown again");
    windows.hide(Form::OstrelFTPSetup);  // its Done
    expectClosed();
}

TEST_F(DialogWait, AnUnloadEndsTheWaitOfADialogSetAside)
{
    open();
    windows.setAside(Form::OstrelFTPSetup);
    windows.unload(Form::OstrelFTPSetup);  // the exit unloads every window
    expectClosed();
}

}  // namespace
