// The FTP debug window on the desktop: the menu command opens it on the
// waiting line, the server's replies appear as they come, "Clear" starts the
// trace again and "Close" only hides it.
#include "ui/DesktopFixture.h"

#include "publish/FtpEvents.h"
#include "ui/MainCommands.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using FtpDebugDesktop = DesktopTest;

TEST_F(FtpDebugDesktop, RepliesAppearAndClearStartsAgain)
{
    start();
    whenShown(desktop, Form::frmFTPdebug, [&](QWidget& w) {
        QApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), "Ostrel FTP Debug Window");
        auto* text = w.findChild<QPlainTextEdit*>("Text1");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->toPlainText(), "Waiting for next FTP upload ....\n");
        XTFtp1_Reply(p->publish, 220, "220 pyftpdlib 1.5.7 ready.", "");
        XTFtp1_Reply(p->publish, 230, "230 Login successful.", "");
        desktop->refreshAll();  // what the program does after each event
        EXPECT_EQ(text->toPlainText().toStdString(), "Waiting for next FTP upload ....\n220 pyftpdlib 1.5.7 ready.\n\n"
                                       "230 Login successful.\n\n");
        EXPECT_EQ(text->textCursor().position(), text->document()->characterCount() - 1);
        shoot(w, "frmFTPdebug-desktop");
        w.findChild<QPushButton*>("Command2")->click();
        EXPECT_EQ(p->publishing.ftpDebug.Text1.Text, "Waiting for next FTP upload ....\r\n");
        EXPECT_EQ(text->toPlainText(), "Waiting for next FTP upload ....\n");
        w.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuFTPdebug"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_TRUE(p->windows().isLoaded(Form::frmFTPdebug));
    EXPECT_FALSE(p->windows().isVisible(Form::frmFTPdebug));
    EXPECT_TRUE(p->windows().mainEnabled());
    // Hidden, the window takes no replies.
    XTFtp1_Reply(p->publish, 226, "226 Transfer complete.", "");
    EXPECT_EQ(p->publishing.ftpDebug.Text1.Text, "Waiting for next FTP upload ....\r\n");
}

}  // namespace
