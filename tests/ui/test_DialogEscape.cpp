// Escape leaves a dialog the way its own Done, Cancel or Close button does:
// the same sounds, the same settings stored, the same window state after.
#include "ui/DesktopFixture.h"

#include "ui/MainCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

class DialogEscape : public DesktopTest {
protected:
    struct Outcome {
        QStringList sounds;
        QByteArray ini;
        bool hidden = false;
        bool mainEnabled = false;
    };

    // Runs the command from the same settings file; act runs on the shown dialog.
    Outcome run(const char* command, Form form, const std::function<void(QWidget&)>& act)
    {
        write("Ostrel.ini", kIni);
        sound.played.clear();
        whenShown(desktop, form, [&](QWidget& w) {
            QApplication::processEvents();
            act(w);
            // A dialog that stays open ends the wait by its button.
            if (w.isVisible())
                p->windows().hide(form);
        });
        EXPECT_TRUE(runMainCommand(p->commands, command));
        EXPECT_TRUE(untilCommandDone(p->windows()));
        return {sound.played, read("Ostrel.ini"), !desktop->widget(form)->isVisible(), p->windows().mainEnabled()};
    }

    static constexpr char kIni[] = "[Main]\r\nHasRun=True\r\nLatitude=-33.865\r\nLongitude=151.2\r\n";
};

struct EscapeCase {
    const char* command;
    Form form;
    const char* button;  // the button Escape stands for
};

TEST_F(DialogEscape, EscapeDoesWhatTheClosingButtonDoes)
{
    start(DialogEscape::kIni);
    const EscapeCase cases[] = {
        {"SetupComms", Form::Form2, "Command1"},           // Done
        {"SetupUnits", Form::frmSetupUnits, "Command1"},   // Done
        {"mnuAlarms", Form::frmAlarms, "Command1"},        // Done
        {"mnuInternet", Form::OstrelFTPSetup, "Command1"}, // Done
        {"mnuLatLong", Form::Ostrellatlong, "Command3"},   // Cancel & Close
        {"mnuEditComment", Form::OstrelComment, "Command2"},
        {"mnuEditComment2", Form::OstrelComment2, "Command2"},
        {"mnuEditDSR", Form::OstrelEditDSR, "cmdDone"},
        {"mnuFTPdebug", Form::frmFTPdebug, "Command1"},    // Close
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.command);
        const Outcome byButton = run(c.command, c.form, [&](QWidget& w) {
            w.findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
        });
        const Outcome byEscape = run(c.command, c.form, [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
        EXPECT_TRUE(byButton.hidden);
        EXPECT_TRUE(byEscape.hidden);
        EXPECT_TRUE(byEscape.mainEnabled);
        EXPECT_EQ(byEscape.sounds, byButton.sounds);
        EXPECT_EQ(byEscape.ini, byButton.ini);
    }
}

TEST_F(DialogEscape, EscapeMeetsTheChecksOfDone)
{
    start(DialogEscape::kIni);
    whenShown(desktop, Form::OstrelFTPSetup, [&](QWidget& w) {
        QApplication::processEvents();
        // Timed FTP without a server: Done refuses, and so does Escape.
        w.findChild<QCheckBox*>(QStringLiteral("ChkEnableFTP"))->click();
        const qsizetype shownBefore = boxes.shown.size();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_GT(boxes.shown.size(), shownBefore);
        w.findChild<QCheckBox*>(QStringLiteral("ChkEnableFTP"))->click();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(runMainCommand(p->commands, "mnuInternet"));
    EXPECT_TRUE(untilCommandDone(p->windows()));
    EXPECT_EQ(p->IniFile.GetSetting("FTP", "FTPen", ""), "False");
}

TEST_F(DialogEscape, EscapeOnTheSensorMessageIsItsOk)
{
    start();
    p->windows().show(Form::OstrelSensor);
    QWidget* w = desktop->widget(Form::OstrelSensor);
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
