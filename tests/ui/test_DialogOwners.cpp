// Which window each dialog belongs to on the desktop: the main window (or the
// window that opens it) keeps it above itself, without making it a child
// that the main window's disabling would disable too.
#include "ui/DesktopFixture.h"

#include "platform/WindowOwner.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

class DialogOwners : public DesktopTest {
protected:
    QWindow* ownerOf(Form f) const
    {
        QWidget* w = desktop->widget(f);
        return w && w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
    }
    QWindow* handle(Form f) const { return desktop->widget(f)->windowHandle(); }
};

TEST_F(DialogOwners, DialogsBelongToTheMainWindow)
{
    start();
    const Form owned[] = {Form::Form2,          Form::frmSetupUnits,  Form::frmAlarms,    Form::OstrelFTPSetup,
                          Form::Ostrellatlong,  Form::OstrelComment,  Form::OstrelComment2, Form::OstrelEditDSR,
                          Form::frmFTPdebug,    Form::OstrelAdditional, Form::frmAbout,   Form::OstrelSensor,
                          Form::frmSync};
    for (Form f : owned) {
        SCOPED_TRACE(formName(f));
        p->windows().show(f);
        ASSERT_TRUE(desktop->widget(f)->isVisible());
        EXPECT_EQ(ownerOf(f), handle(Form::Form1));
        EXPECT_EQ(desktop->widget(f)->parentWidget(), nullptr);  // not a child of it
        // While it is waited for, the main window is disabled, the dialog not.
        p->windows().setMainEnabled(false);
        EXPECT_TRUE(desktop->widget(f)->isEnabled());
        p->windows().setMainEnabled(true);
        p->windows().hide(f);
    }
}

TEST_F(DialogOwners, AClickOnTheWaitingMainWindowActivatesTheDialog)
{
    start();
    whenShown(desktop, Form::frmAlarms, [&](QWidget& dialog) {
        QWidget* main = desktop->widget(Form::Form1);
        main->activateWindow();  // the user clicks the (disabled) main window
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuAlarms"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_FALSE(desktop->widget(Form::frmAlarms)->isVisible());  // the keys went to the dialog
}

TEST_F(DialogOwners, TheCyclicSettingsBelongToTheLargeTextWindow)
{
    start();
    p->windows().show(Form::OstrelBIG);
    p->windows().show(Form::FrmMarquee);
    EXPECT_EQ(ownerOf(Form::FrmMarquee), handle(Form::OstrelBIG));
    // The large-text window stands alone: it is shown with the main window
    // minimised. So do the status message and the unit pop-up.
    p->windows().show(Form::OstrelDisplay);
    for (Form f : {Form::OstrelBIG, Form::OstrelDisplay})
        EXPECT_EQ(ownerOf(f), nullptr) << formName(f);
}

TEST_F(DialogOwners, WithTheMainWindowHiddenADialogStandsAlone)
{
    start();
    desktop->widget(Form::Form1)->hide();  // in the tray
    p->windows().show(Form::OstrelSensor);
    EXPECT_EQ(ownerOf(Form::OstrelSensor), nullptr);
    p->windows().hide(Form::OstrelSensor);
    desktop->widget(Form::Form1)->show();
    p->windows().show(Form::OstrelSensor);
    EXPECT_EQ(ownerOf(Form::OstrelSensor), handle(Form::Form1));
}

TEST_F(DialogOwners, MessageBoxesOpenOverAnEnabledWindowOfTheProgram)
{
    start();
    QWidget* main = desktop->widget(Form::Form1);
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    EXPECT_EQ(platform::dialogOwner(), main);
    // The main window disabled (a dialog is waited for): never its box.
    p->windows().setMainEnabled(false);
    EXPECT_NE(platform::dialogOwner(), main);
    p->windows().setMainEnabled(true);
}

}  // namespace
