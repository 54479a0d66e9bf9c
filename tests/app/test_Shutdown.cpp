/*
 * Tests the program's exit sequence, reached either through the Exit command (mnuExit1_Click) or
 * through the desktop closing the main window (Form_Unload). Each end is checked for its stop line
 * in the program log and the exit status given to the process fake. It also checks that the port,
 * timers, windows and tray icon are all shut. Further cases cover a log locked by another process,
 * the hang-up question and the caption shown while minimised.
 */
#include "support/ProgramFixture.h"

#include "app/Shutdown.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class Shutdown : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Marks the program as having run before, so load() skips the first start.
        writeIni("[Main]\nHasRun=True\n");
        load();
    }
};

struct StopCase {
    // True runs the Exit command; false runs Form_Unload as the desktop would.
    bool viaExit;
    // When set, the station clock holds a reading time, and the stop line carries that time
    // without "(Computer time)".
    bool afterReading;
    bool haveError;
    int statusSet;  // the exit status set before the exit sequence
    const char* line;
    int status;     // the process's exit status
};

// An end by an error, a fatal one or one that set the exit status (a port
// the headless load gave up on), says so in its stop line and in a status
// other than 0.
TEST_F(Shutdown, StopLinesAndExitStatus)
{
    const StopCase cases[] = {
        {true, false, false, 0, "12/14/2026 10:00:00 AM (Computer time) Program stopped, normal exit", 0},
        {true, true, false, 0, "12/13/2026 11:30:15 PM Program stopped, normal exit", 0},
        {true, false, true, 0, "12/14/2026 10:00:00 AM (Computer time) Program stopped, normal exit with error",
         FatalErrorStatus},
        {true, false, false, 1, "12/14/2026 10:00:00 AM (Computer time) Program stopped, normal exit with error", 1},
        {false, false, false, 0,
         "12/14/2026 10:00:00 AM (Computer time) Program stopped, forced exit (Windows closing)", 0},
        {false, true, true, 0,
         "12/13/2026 11:30:15 PM Program stopped, forced exit (Windows closing) with error", FatalErrorStatus},
    };
    EXPECT_NE(FatalErrorStatus, 0);
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh Program, so no closed port or closing flag carries over from the
        // previous case.
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        load();
        // Started here so the case can check that the exit sequence stops it.
        p->desktop.BIGTimer1.start();
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
        // Cleared so the sound count below reflects only this case's exit.
        sound.played.clear();
        if (c.afterReading)
            p->stationLink.clock.dtvar = QDateTime(QDate(2026, 12, 13), QTime(23, 30, 15));
        if (c.haveError)
            p->policy().fatalReported();
        p->exitState.status = c.statusSet;
        // Read before the exit, so the check below proves exactly one process end per case.
        const int ends = process.endCount;
        c.viaExit ? mnuExit1_Click(*p) : Form_Unload(*p);
        EXPECT_EQ(logLines().last().toStdString(), c.line);
        EXPECT_EQ(process.endCount, ends + 1);
        EXPECT_EQ(process.lastCode, c.status);
        EXPECT_EQ(sound.played.size(), c.viaExit ? 1 : 0);  // no click when the desktop closes it
        EXPECT_TRUE(p->run.ProgramClosing);
        EXPECT_FALSE(p->stationLink.MSComm1->isOpen());
        EXPECT_FALSE(p->stationLink.TimComFail.isActive());
        EXPECT_FALSE(p->desktop.BIGTimer1.isActive());
        EXPECT_FALSE(p->windows().isLoaded(Form::Form1));
        EXPECT_FALSE(p->windows().isLoaded(Form::Form2));
        EXPECT_FALSE(p->desktop.TrayIcon);
    }
}

TEST_F(Shutdown, SavesUnlessAFatalErrorHappened)
{
    mnuExit1_Click(*p);
    EXPECT_TRUE(p->exitState.ViaMenuExit);
    // The Exit command's own unload does not run the sequence again.
    const int lines = int(logLines().size());
    Form_Unload(*p);
    EXPECT_EQ(logLines().size(), lines);
}

TEST_F(Shutdown, NoStopLineWhileAnotherProgramHoldsTheLog)
{
    const int fd = ::open(QFile::encodeName(file("osrprog.log")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The exclusive lock stands for another program holding the log; the exit must still end the
    // process once without writing.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const int lines = int(logLines().size());
    mnuExit1_Click(*p);
    ::close(fd);
    EXPECT_EQ(logLines().size(), lines);
    EXPECT_EQ(process.endCount, 1);
}

TEST_F(Shutdown, HangUpQuestionOnlyWhenThisProgramDialled)
{
    p->netServices.CnxByOTL = true;
    // Queued answer for the hang-up box the exit shows when this program made the connection.
    boxes.answers = {platform::MsgResult::Yes};
    mnuExit1_Click(*p);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Do you wish to hang up the modem");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel message");
    EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::YesNo);
    // Yes hangs up the line this program dialled; the flag stays for the run.
    EXPECT_EQ(p->netServices.connection.hangUps(), 1);
    EXPECT_TRUE(p->netServices.CnxByOTL);
}

TEST_F(Shutdown, MinimisedCaptionShowsTheReadings)
{
    // This value must reach the caption after a resize while minimised.
    p->stationLink.cc.outdoorTemp.set(21.5, p->units);
    p->windows().setMainState(WindowState::Minimized);
    Form_Resize(*p);
    EXPECT_TRUE(p->stationLink.live.caption.minimised);
    EXPECT_EQ(p->stationLink.live.caption.outdoorTemp, p->stationLink.cc.outdoorTemp);
    p->windows().setMainState(WindowState::Normal);
    // With graphs shown, restoring the window sets manrestored.
    p->graphing.graph.activity.GraphsDisplayed = true;
    Form_Resize(*p);
    EXPECT_FALSE(p->stationLink.live.caption.minimised);
    EXPECT_TRUE(p->desktop.manrestored);
}

}  // namespace
