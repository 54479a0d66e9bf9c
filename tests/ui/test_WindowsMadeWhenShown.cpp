// The dialogs the main window's load loads hidden (Comms/Files, About, Units,
// Internet settings, Additional Data) are made when first shown: until then
// they cost the start-up nothing, and once shown they hold what the program
// holds.
#include "ui/DesktopFixture.h"

#include "platform/DialogWindow.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class WindowsMadeWhenShown : public DesktopTest {
protected:
    static int dialogsMade()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<DialogWindow*>(w) != nullptr;
        return n;
    }
};

TEST_F(WindowsMadeWhenShown, LoadedDialogsAreMadeAtTheirFirstShow)
{
    start();
    for (Form f : {Form::Form2, Form::frmAbout, Form::frmSetupUnits, Form::OstrelFTPSetup})
        EXPECT_TRUE(p->windows().isLoaded(f)) << formName(f);
    EXPECT_EQ(dialogsMade(), 0);

    p->windows().show(Form::frmAbout);
    QApplication::processEvents();
    EXPECT_EQ(dialogsMade(), 1);
    QWidget* about = desktop->widget(Form::frmAbout);
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("Label3"))->text(), "Version 2.02");

    // Hidden again it stays made; unloaded it goes.
    p->windows().hide(Form::frmAbout);
    EXPECT_EQ(desktop->widget(Form::frmAbout), about);
    p->windows().unload(Form::frmAbout);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(desktop->widget(Form::frmAbout));
}

}  // namespace
