/*
 * Tests focusing and restoring the main window. In the widget-free tests, CountingWindows counts
 * focusMain calls: FocusMainWindow and raiseNotice ask for focus only for a visible, normal,
 * enabled main window. RestoreFromTray returns a minimised or hidden window to the normal state
 * and leaves a maximised one alone. The desktop tests check the tray icon as set up at load. They
 * also check minimising into the tray when a tray is available and MinSysTray is set, and
 * restoring by the menu or an icon click, both of which set manrestored. Without a tray, or with
 * the mode off, the window minimises to the task bar.
 */
#include "support/ProgramFixture.h"
#include "ui/DesktopFixture.h"

#include "app/Shutdown.h"
#include "platform/TrayIcon.h"
#include "ui/MainWindow.h"
#include "core/WindowActions.h"
#include "ui/TrayAndFocus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// The window state without widgets, counting the focus requests.
class CountingWindows : public WindowSystem {
public:
    // Each case resets this before its focus calls.
    int focused = 0;
    void focusMain() override { ++focused; }
};

class TrayAndFocus : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        auto w = std::make_unique<CountingWindows>();
        // The raw pointer is kept before ownership moves into Program; it stays valid only while p
        // lives. TearDown destroys p before the environment it was made in.
        windows = w.get();
        p = std::make_unique<Program>(std::move(w), std::make_unique<FakeCommPort>());
        p->windows().show(Form::Form1);
    }
    void TearDown() override
    {
        p.reset();
        TestEnv::TearDown();
    }
    std::unique_ptr<Program> p;
    CountingWindows* windows = nullptr;
};

struct FocusCase {
    bool visible;
    WindowState state;
    bool enabled;
    bool focused;
};

TEST_F(TrayAndFocus, FocusOnlyForAVisibleNormalEnabledWindow)
{
    // Only the first row gets focus; each other row differs from it in exactly one of visibility,
    // state or enablement.
    const FocusCase cases[] = {
        {true, WindowState::Normal, true, true},
        {true, WindowState::Minimized, true, false},
        {true, WindowState::Maximized, true, false},
        {false, WindowState::Normal, true, false},
        {true, WindowState::Normal, false, false},
    };
    for (const FocusCase& c : cases) {
        // Visibility is set in every case because the case before may have hidden the window.
        c.visible ? p->windows().show(Form::Form1) : p->windows().hide(Form::Form1);
        p->windows().setMainState(c.state);
        p->windows().setMainEnabled(c.enabled);
        windows->focused = 0;
        FocusMainWindow(p->windows());
        EXPECT_EQ(windows->focused, c.focused ? 1 : 0);
        // A notice gives the focus back the same way.
        raiseNotice(p->windows(), QStringLiteral("TxtHeatInd"), QStringLiteral("Log File"), QStringLiteral("t"),
                    QStringLiteral("i"), 5000);
        // The count adds to the one from FocusMainWindow: 2 where the window takes focus, 0 where
        // it never does.
        EXPECT_EQ(windows->focused, c.focused ? 2 : 0);
    }
}

TEST_F(TrayAndFocus, RestoreWithoutTray)
{
    p->windows().setMainState(WindowState::Minimized);
    RestoreFromTray(p->ui.tray);
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    EXPECT_FALSE(p->desktop.manrestored);  // only minimised: not counted as the user's restore

    // A hidden window is shown again and put in the normal state.
    p->windows().hide(Form::Form1);
    RestoreFromTray(p->ui.tray);
    EXPECT_TRUE(p->windows().isVisible(Form::Form1));
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);

    p->windows().setMainState(WindowState::Maximized);  // a visible window in another state stays
    RestoreFromTray(p->ui.tray);
    EXPECT_EQ(p->windows().mainState(), WindowState::Maximized);
}

class TrayDesktop : public DesktopTest {
protected:
    QWidget* main() const { return desktop->widget(Form::Form1); }
    void minimise()
    {
        p->windows().setMainState(WindowState::Minimized);
        // Processing events lets the widget and the tray icon react to the state change before the
        // checks.
        QApplication::processEvents();
    }
};

TEST_F(TrayDesktop, ConfiguredAtLoad)
{
    start();
    platform::clsTrayIcon& tray = *p->desktop.TrayIcon;
    EXPECT_EQ(tray.TipText(), "Ostrel version 2.02");
    // At load the icon belongs to the main window's widget, has a picture and shares that window's
    // tray menu, whose only item restores. Mode 0 follows from MinSysTray being unset.
    EXPECT_EQ(tray.OwnerForm(), main());
    EXPECT_FALSE(tray.IconPicture().isNull());
    ASSERT_TRUE(tray.TrayMenu());
    EXPECT_EQ(tray.TrayMenu(), desktop->mainWindow()->trayMenu());
    const QList<QAction*> items = tray.TrayMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "&Restore Ostrel");
    EXPECT_EQ(tray.MinimizeMode(), 0);
}

TEST_F(TrayDesktop, MinimisedIntoTheTrayAndRestored)
{
    // The override decides tray availability for the test, whatever the platform offers.
    // MinSysTray=True in the settings gives mode 3.
    platform::clsTrayIcon::setTrayAvailableOverride(true);
    start("[Main]\r\nHasRun=True\r\nMinSysTray=True\r\n");
    EXPECT_EQ(p->desktop.TrayIcon->MinimizeMode(), 3);
    UnitState celsius;
    celsius.temp = TempUnit::C;
    celsius.tunit = QString::fromUtf8(" °C");
    // Outdoor readings are set so that the minimised window's title has something to show.
    p->stationLink.cc.outdoorTemp.set(12.5, celsius);
    p->stationLink.cc.outdoorHum.set(80, celsius);
    p->stationLink.cc.outdoorHum.digits = {0x80, 2};
    minimise();
    EXPECT_TRUE(p->desktop.TrayIcon->IsInTray());
    EXPECT_FALSE(main()->isVisible());
    EXPECT_EQ(main()->windowTitle(), QString::fromUtf8("+12.5 °C : 80 %"));

    // The tray menu's Restore.
    mnuRestore_Click(p->ui.tray);
    QApplication::processEvents();
    EXPECT_FALSE(p->desktop.TrayIcon->IsInTray());
    // Restoring from the tray menu counts as the user's restore, unlike RestoreFromTray on a
    // window that was only minimised.
    EXPECT_TRUE(p->desktop.manrestored);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(main()->isMinimized());
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    EXPECT_EQ(main()->windowTitle(), "Ostrel 2.02 - WM-918 Weather Monitoring");

    // A click on the tray icon does the same.
    p->desktop.manrestored = false;
    // manrestored is cleared so that the icon path has to set it again by itself.
    minimise();
    ASSERT_TRUE(p->desktop.TrayIcon->IsInTray());
    // Emitting the signal runs the same path as a click on the icon.
    emit p->desktop.TrayIcon->restoreRequested();
    QApplication::processEvents();
    EXPECT_TRUE(p->desktop.manrestored);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(p->desktop.TrayIcon->IsInTray());
}

TEST_F(TrayDesktop, WithoutATrayTheWindowMinimisesToTheTaskBar)
{
    // With no tray, MinSysTray cannot hide the window: it stays visible and minimised. Restoring
    // it then leaves manrestored unset.
    platform::clsTrayIcon::setTrayAvailableOverride(false);
    start("[Main]\r\nHasRun=True\r\nMinSysTray=True\r\n");
    minimise();
    EXPECT_FALSE(p->desktop.TrayIcon->IsInTray());
    EXPECT_TRUE(main()->isVisible());
    EXPECT_TRUE(main()->isMinimized());
    RestoreFromTray(p->ui.tray);
    QApplication::processEvents();
    EXPECT_FALSE(main()->isMinimized());
    EXPECT_FALSE(p->desktop.manrestored);
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
}

TEST_F(TrayDesktop, TrayModeOffLeavesTheWindowInTheTaskBar)
{
    platform::clsTrayIcon::setTrayAvailableOverride(true);
    // A tray is available, but the default settings leave MinSysTray off, so minimising keeps the
    // window in the task bar.
    start();
    minimise();
    EXPECT_FALSE(p->desktop.TrayIcon->IsInTray());
    EXPECT_TRUE(main()->isMinimized());
}

}  // namespace
