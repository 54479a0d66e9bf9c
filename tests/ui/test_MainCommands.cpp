#include "support/ProgramFixture.h"
#include "support/WaitLimit.h"

#include "platform/ShippedData.h"
#include "ui/MainCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

class MainCommands : public ProgramTest {
protected:
    // A snapshot taken at the moment a window is shown. A clicks value of 1 here shows that the
    // command's click played before the window appeared.
    struct Seen {
        Form form;
        bool mainEnabled;
        bool watchdog;
        int clicks;
    };

    void SetUp() override
    {
        ProgramTest::SetUp();
        // The ini file is written before load() so the program starts from it.
        writeIni("[Main]\nHasRun=True\n");
        load();
        // Every test that checks the watchdog compares against this running start: paused while
        // some dialogs are open, and running again afterwards.
        ASSERT_TRUE(p->stationLink.TimComFail.isActive());
        // Clearing the sounds here means clicks() counts only what the test's own commands play,
        // not anything played during load().
        sound.played.clear();
        // The user: every window shown is noted and, unless a test says
        // otherwise, closed at once.
        p->windows().onShow = [this](Form f) {
            // State is captured before the optional hide below, so it describes the window while
            // it is still open.
            seen.append({f, p->windows().mainEnabled(), p->stationLink.TimComFail.isActive(), clicks()});
            if (onShown)
                onShown(f);
            // Hiding from inside the show hook ends the command's wait at once, so runMainCommand
            // returns with the window already closed.
            if (closeAtOnce)
                p->windows().hide(f);
        };
    }
    void TearDown() override
    {
        // Tests point onSleep at their own locals by reference, so the hook is dropped before
        // those locals go out of scope.
        clock.onSleep = nullptr;
        ProgramTest::TearDown();
    }
    // Only click.WAV entries count, so any other sound a command plays does not change the click
    // checks.
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }

    QList<Seen> seen;
    std::function<void(Form)> onShown;
    bool closeAtOnce = true;
};

// One row per dialog command. watchdogPaused says whether TimComFail is stopped while the dialog
// is open. reloads says whether closing the dialog reloads the configuration, which shows as a new
// port open and as the ini's Cpop value replacing the in-memory one.
struct DialogCommand {
    const char* name;
    Form dialog;
    bool watchdogPaused;
    bool reloads;
};

const DialogCommand kDialogCommands[] = {
    {"SetupComms", Form::Form2, true, true},
    {"SetupUnits", Form::frmSetupUnits, true, true},
    {"mnuAlarms", Form::frmAlarms, true, false},
    {"mnuInternet", Form::OstrelFTPSetup, true, false},
    {"mnuLatLong", Form::Ostrellatlong, false, false},
    {"mnuEditComment", Form::OstrelComment, false, false},
    {"mnuEditComment2", Form::OstrelComment2, false, false},
    {"mnuEditDSR", Form::OstrelEditDSR, false, false},
    {"mnuFTPdebug", Form::frmFTPdebug, false, false},
};

TEST_F(MainCommands, DialogsAreShownAsIfModal)
{
    for (const DialogCommand& c : kDialogCommands) {
        SCOPED_TRACE(c.name);
        seen.clear();
        sound.played.clear();
        // Cpop is true in memory while onShown writes False to the file. Only a reload copies that
        // in. For SetupComms (reloads) Cpop ends false and a port is opened; for mnuAlarms (no
        // reload) Cpop stays true and no port is opened.
        p->settings.display.Cpop = true;
        const qsizetype opens = port->opened.size();
        // Something changed in the file while the dialog is open: only a
        // configuration load afterwards picks it up.
        onShown = [this](Form) { p->IniFile.SaveSetting(QStringLiteral("Main"), QStringLiteral("Cpop"), QStringLiteral("False")); };
        EXPECT_TRUE(runMainCommand(p->commands, c.name));
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].form, c.dialog);
        EXPECT_FALSE(seen[0].mainEnabled);
        EXPECT_EQ(seen[0].watchdog, !c.watchdogPaused);
        // One click at show time and one in total means the click plays exactly once, and before
        // the dialog.
        EXPECT_EQ(seen[0].clicks, 1);
        EXPECT_EQ(clicks(), 1);
        EXPECT_TRUE(p->windows().mainEnabled());
        EXPECT_TRUE(p->stationLink.TimComFail.isActive());
        EXPECT_FALSE(p->windows().isVisible(c.dialog));
        EXPECT_EQ(port->opened.size() > opens, c.reloads);
        EXPECT_EQ(p->settings.display.Cpop, !c.reloads);
        // The ini is put back to True so the next row starts from the same file.
        p->IniFile.SaveSetting(QStringLiteral("Main"), QStringLiteral("Cpop"), QStringLiteral("True"));
    }
}

TEST_F(MainCommands, DialogKeepsTheMainWindowDisabledUntilItIsHidden)
{
    // The command returns with the dialog open; events run on meanwhile and
    // the main window stays disabled until the dialog has been hidden.
    closeAtOnce = false;
    int passes = 0;
    bool disabledMeanwhile = true;
    // A zero-interval timer fires once per pass of the event loop. This stands in for a user whose
    // events keep running while the dialog waits.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        disabledMeanwhile = disabledMeanwhile && !p->windows().mainEnabled();
        if (++passes == 20) {
            user.stop();
            p->windows().hide(Form::frmAlarms);
        }
    });
    // The timer starts only once the dialog is shown, so every counted pass happens while the
    // dialog is open.
    onShown = [&](Form) { user.start(); };
    runMainCommand(p->commands, "mnuAlarms");
    EXPECT_TRUE(p->windows().isVisible(Form::frmAlarms));
    EXPECT_FALSE(p->windows().mainEnabled());
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    // Hiding the dialog on the 20th pass is what lets the main window become enabled again. HungMs
    // bounds the wait so a stuck dialog fails the test instead of hanging it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->windows().mainEnabled(); }, HungMs));
    // Exactly 20, because the timer stops itself on the 20th pass.
    EXPECT_EQ(passes, 20);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
}

TEST_F(MainCommands, LanClientKeepsItsWatchdogStoppedAfterComms)
{
    // The Comms/Files dialog turns the PC into a LAN client: the reload stops
    // the watchdog after the dialog's wait started it again.
    onShown = [this](Form) {
        p->IniFile.SaveSetting(QStringLiteral("Main"), QStringLiteral("fromnet"), QStringLiteral("True"));
    };
    // With closeAtOnce still true, the dialog closes at once, and the reload then sees
    // fromnet=True.
    runMainCommand(p->commands, "SetupComms");
    EXPECT_TRUE(p->settings.comms.fromnet);
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
}

TEST_F(MainCommands, FtpDebugWindowStartsWithItsWaitingLine)
{
    // Old text must be replaced by the waiting line, not appended to.
    p->publishing.ftpDebug.Text1.Text = QStringLiteral("old replies");
    QString textAtShow;
    int cursorAtShow = -1;
    onShown = [&](Form) {
        textAtShow = p->publishing.ftpDebug.Text1.Text;
        cursorAtShow = p->publishing.ftpDebug.Text1SelStart;
    };
    runMainCommand(p->commands, "mnuFTPdebug");
    EXPECT_EQ(textAtShow, QStringLiteral("Waiting for next FTP upload ....\r\n"));
    // The cursor sits at the end of the text, so its position equals the length of the waiting
    // line, including its CR LF.
    EXPECT_EQ(cursorAtShow, textAtShow.size());
}

TEST_F(MainCommands, AdditionalDataShowsItsWindow)
{
    // The window comes at once, and the main window is enabled again once
    // the window is closed. Nothing sleeps.
    int sleeps = 0;
    // Every clock sleep is counted. The final check expects none, so closing the window is noticed
    // through the event loop and not through polling with sleeps.
    clock.onSleep = [&](int) { ++sleeps; };
    closeAtOnce = false;
    EXPECT_TRUE(runMainCommand(p->commands, "mnuAdditional"));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelAdditional));
    EXPECT_EQ(seen[0].form, Form::OstrelAdditional);
    EXPECT_FALSE(seen[0].mainEnabled);
    EXPECT_TRUE(seen[0].watchdog);  // not paused for this window
    EXPECT_EQ(seen[0].clicks, 1);
    EXPECT_EQ(clicks(), 1);
    p->windows().hide(Form::OstrelAdditional);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->windows().mainEnabled(); }, HungMs));
    EXPECT_EQ(sleeps, 0);
}

TEST_F(MainCommands, AboutShowsItsWindowWithoutWaiting)
{
    // The window is left open so its visibility and the main window's state can be checked while
    // it is shown.
    closeAtOnce = false;
    EXPECT_TRUE(runMainCommand(p->commands, "mnuAbout"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(p->windows().isVisible(Form::frmAbout));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen[0].mainEnabled);
    EXPECT_TRUE(p->windows().mainEnabled());
    // Closed (unloaded) by its button, it comes back with the next About.
    p->windows().unload(Form::frmAbout);
    runMainCommand(p->commands, "mnuAbout");
    EXPECT_TRUE(p->windows().isVisible(Form::frmAbout));
}

TEST_F(MainCommands, LargeTextWindowMinimisesTheMainWindow)
{
    closeAtOnce = false;
    EXPECT_TRUE(runMainCommand(p->commands, "mnuBIG"));
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(p->windows().mainState(), WindowState::Minimized);
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelBIG));
    EXPECT_TRUE(p->windows().mainEnabled());
}

TEST_F(MainCommands, HelpOpensTheShippedHelpDocumentWithTheDesktopsHandler)
{
    // A Windows help file in the program folder is not used.
    write(QStringLiteral("OSTREL.HLP"), "help");
    // An empty folder, used as an executable folder that has no help document.
    QTemporaryDir bare;
    // The build tree's folder is where the built help document is found.
    const QString buildTree = QFileInfo(QStringLiteral(OSTREL_BINARY)).canonicalPath();
    struct Case {
        QString executableFolder;
        bool handlerStarts;
        const char* opened;   // nullptr: nothing opened
        const char* message;  // the box's text, nullptr: no box
    };
    const Case cases[] = {
        {buildTree, true, "/ostrel-help.html", nullptr},
        {buildTree, false, "/ostrel-help.html",
         "Ostrel can't find a program to show its help document (xdg-open, from the package xdg-utils)\r\n"},
        {bare.path(), true, nullptr, "The help document ostrel-help.html was not installed with Ostrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder.toStdString());
        // For this case only, the shipped data is looked up in the case's folder.
        const platform::ShippedDataOverride shipped(c.executableFolder);
        // Decides whether the recording launcher reports the desktop handler as started.
        launcher.result = c.handlerStarts;
        launcher.opened.clear();
        boxes.shown.clear();
        sound.played.clear();
        EXPECT_TRUE(runMainCommand(p->commands, "mnuFHelp"));
        EXPECT_EQ(clicks(), 1);
        // For example, buildTree plus "/ostrel-help.html". When nothing is expected to open, the
        // suffix is empty and the path is not used.
        const QString document = c.executableFolder + QString::fromLatin1(c.opened ? c.opened : "");
        EXPECT_EQ(launcher.opened, c.opened ? QStringList{document} : QStringList{});
        // Help is opened as a document through the handler, never by starting a program directly.
        EXPECT_TRUE(launcher.started.isEmpty());
        if (c.message) {
            ASSERT_EQ(boxes.shown.size(), 1);
            // Only the start is compared because the text goes on. When the handler fails, the
            // text ends with the document's path, which is checked below.
            EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromLatin1(c.message))) << boxes.shown[0].text.toStdString();
            if (c.opened) {
                EXPECT_TRUE(boxes.shown[0].text.endsWith(document));
            }
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel"));
            EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::OK);
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
        }
    }
}

TEST_F(MainCommands, LabelClicksFocusThePictureOnlyWithGraphsInANormalWindow)
{
    struct Case {
        WindowState state;
        bool graphs;
        bool focus;
    };
    // Of these four cases, only a normal window with graphs shown moves the focus. Maximised and
    // minimised windows do not, even with graphs.
    for (const Case c : {Case{WindowState::Normal, true, true}, Case{WindowState::Normal, false, false},
                         Case{WindowState::Maximized, true, false}, Case{WindowState::Minimized, true, false}}) {
        p->windows().setMainState(c.state);
        p->graphing.graph.activity.GraphsDisplayed = c.graphs;
        // Label2_Click returns whether it moved the focus to the picture.
        EXPECT_EQ(Label2_Click(p->commands), c.focus);
    }
    // Label clicks play no sound.
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MainCommands, MouseOverTheWindowHidesTheUnitPopup)
{
    closeAtOnce = false;
    // The unit popup is shown directly, without a command.
    p->windows().show(Form::Ostrelconv);
    EXPECT_TRUE(runMainCommand(p->commands, "Form_MouseMove"));
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));
    seen.clear();
    // A second move, with the popup already hidden, shows nothing and plays nothing.
    runMainCommand(p->commands, "Form_MouseMove");
    EXPECT_FALSE(p->windows().isVisible(Form::Ostrelconv));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MainCommands, RestoreIsSilentAndExitEndsTheProgram)
{
    p->windows().setMainState(WindowState::Minimized);
    // Restore plays no sound at all, not even a click.
    EXPECT_TRUE(runMainCommand(p->commands, "mnuRestore"));
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
    EXPECT_EQ(sound.played.size(), 0);

    EXPECT_TRUE(runMainCommand(p->commands, "mnuExit1"));
    EXPECT_EQ(clicks(), 1);
    // endCount counts the requests to end the program. Exit asks exactly once.
    EXPECT_EQ(process.endCount, 1);
}

TEST_F(MainCommands, UnknownNamesDoNothing)
{
    // runMainCommand returns false for a name it does not know, and it has no side effects.
    EXPECT_FALSE(runMainCommand(p->commands, "noSuchCommand"));
    EXPECT_TRUE(sound.played.isEmpty());
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

}  // namespace
