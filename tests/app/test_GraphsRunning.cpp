// The graphs in the running program, fed station blocks through its serial
// port: one point a minute, the graph data file saved every 30th block and
// at exit, a restart within a day that fills the gap, one after more than a
// day that starts empty, the reset's question and the watchdog.
#include "support/ProgramFixture.h"
#include "support/WaitLimit.h"

#include "graphs/GraphText.h"
#include "graphs/Graphs.h"
#include "station/StationRecords.h"
#include "ui/MainCommands.h"

#include <QFile>
#include <QSignalSpy>

namespace {

using stationtest::Block;

const QDateTime Noon(QDate(2026, 12, 14), QTime(12, 0, 0));

class GraphsRunning : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
    }

    // One block with the station clock (and the computer's) at t.
    void block(const QDateTime& t, double outTemp = 12.5) { receiveAt(t, Block().outTemp(outTemp)); }
    // A block every 10 s for the given minutes, from `from`.
    void run(const QDateTime& from, int minutes)
    {
        for (int i = 0; i < minutes * 6; ++i)
            block(from.addSecs(10 * i), 10 + i % 7);
    }
    // The program ends as the desktop closes it and starts again on the
    // same program folder.
    void restart() { restartLoaded(); }
    int count(int s) const { return int(p->graphing.graph.GraphSeries[s][0]); }
    QString label(int point) const { return p->graphing.graph.GraphTimes[point].trimmed(); }
    // The point count line of grafdata.dat (line 2).
    int fileCount() const
    {
        const QList<QByteArray> lines = read("grafdata.dat").split('\n');
        return lines.size() > 2 ? lines[1].trimmed().toInt() : -1;
    }
};

TEST_F(GraphsRunning, OnePointAMinuteInEverySeries)
{
    run(Noon, 3);
    EXPECT_TRUE(p->graphing.graph.havegrafdata);
    EXPECT_TRUE(p->graphing.graph.activity.GraphsDisplayed);
    EXPECT_EQ(p->graphing.graph.numsamples, 3);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(count(s), 3) << "series " << s;
    EXPECT_TRUE(label(1).startsWith("12:00:30 ")) << label(1).toStdString();
    EXPECT_TRUE(label(3).startsWith("12:02:30 ")) << label(3).toStdString();
    EXPECT_EQ(p->graphing.graph.panels.gLabel13.Caption, "12:00");
    EXPECT_EQ(p->graphing.graph.panels.gLabel14.Caption, "12:02");
    // The block at 12:00:30 (outdoor 13 °C) gave the first point.
    EXPECT_FLOAT_EQ(p->graphing.graph.GraphSeries[0][1], 13.0f);
    EXPECT_TRUE(p->buttons.fmb[3].Enabled) << "the redraw enables the Display button again";

    // Two blocks in the same ten seconds add one point.
    block(Noon.addSecs(3 * 60 + 31));
    block(Noon.addSecs(3 * 60 + 37));
    EXPECT_EQ(p->graphing.graph.numsamples, 4);
}

TEST_F(GraphsRunning, SavedEveryThirtiethBlockAndAtExit)
{
    run(Noon, 4);  // 24 blocks: 4 points, no save yet
    EXPECT_FALSE(QFile::exists(file("grafdata.dat")));
    run(Noon.addSecs(4 * 60), 1);  // the 30th block
    ASSERT_TRUE(QFile::exists(file("grafdata.dat")));
    EXPECT_EQ(fileCount(), 5);
    run(Noon.addSecs(5 * 60), 1);
    EXPECT_EQ(fileCount(), 5);
    p->desktop.calls.Form_Unload();
    EXPECT_EQ(fileCount(), 6);
}

TEST_F(GraphsRunning, RestartWithinADayBringsTheDataBackWithTheGapFilled)
{
    run(Noon, 5);  // points 12:00 .. 12:04
    restart();
    // 100 minutes after the newest point: the load at the second block fills
    // the minutes between and adds the current one.
    const QDateTime later = Noon.addSecs(104 * 60 + 30);
    block(later);
    block(later.addSecs(10));
    EXPECT_TRUE(p->graphing.graph.havegrafdata);
    const int gap = 100;
    EXPECT_EQ(p->graphing.graph.numsamples, 5 + gap + 1);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(count(s), 5 + gap + 1) << "series " << s;
    EXPECT_TRUE(label(5).startsWith("12:04:30 ")) << label(5).toStdString();
    EXPECT_EQ(label(6), "??");
    EXPECT_EQ(label(5 + gap), "??");
    EXPECT_TRUE(label(5 + gap + 1).startsWith("13:44:40 ")) << label(5 + gap + 1).toStdString();
    // Every filled minute repeats the newest stored point.
    EXPECT_EQ(p->graphing.graph.GraphSeries[0][6], p->graphing.graph.GraphSeries[0][5]);
    EXPECT_EQ(p->graphing.graph.GraphSeries[0][5 + gap], p->graphing.graph.GraphSeries[0][5]);
    EXPECT_EQ(p->graphing.graph.panels.gLabel13.Caption, "12:00");

    // The load's pass held its own point back; the next minute adds one.
    block(later.addSecs(60));
    EXPECT_EQ(p->graphing.graph.numsamples, 5 + gap + 2);
}

TEST_F(GraphsRunning, RestartAfterMoreThanADayStartsEmpty)
{
    run(Noon, 5);
    restart();
    const QDateTime nextDay = Noon.addDays(1).addSecs(5 * 60);
    run(nextDay, 2);
    EXPECT_TRUE(p->graphing.graph.havegrafdata);
    EXPECT_EQ(p->graphing.graph.numsamples, 2);
    EXPECT_TRUE(label(1).startsWith("12:05:30 ")) << label(1).toStdString();
}

TEST_F(GraphsRunning, ResetEmptiesTheGraphsAfterYesOnly)
{
    run(Noon, 5);  // the 30th block saved the file
    ASSERT_TRUE(QFile::exists(file("grafdata.dat")));
    const QByteArray saved = read("grafdata.dat");

    boxes.answers = {platform::MsgResult::No};
    EXPECT_TRUE(runMainCommand(p->commands, "mnuResetGraphs"));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Warning !! All graph data will be lost.\r\n"
                                   "Are you sure you want to completely reset the graphs?");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel message");
    EXPECT_EQ(boxes.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(p->graphing.graph.numsamples, 5);
    EXPECT_EQ(count(0), 5);
    EXPECT_EQ(read("grafdata.dat"), saved);
    EXPECT_EQ(sound.played.size(), 1) << "the command's click";

    boxes.answers = {platform::MsgResult::Yes};
    EXPECT_TRUE(runMainCommand(p->commands, "mnuResetGraphs"));
    EXPECT_EQ(p->graphing.graph.numsamples, 0);
    for (int s = 0; s < 10; ++s)
        EXPECT_EQ(count(s), 0);
    EXPECT_EQ(label(1), "");
    EXPECT_FALSE(QFile::exists(file("grafdata.dat")));
    // The default scales are back (°C: -40 .. 60 by 0.5).
    EXPECT_EQ(p->graphing.graph.GraphScales[0][0], -40.0f);
    EXPECT_EQ(p->graphing.graph.GraphScales[0][1], 60.0f);
    // The next minute starts the graphs again.
    run(Noon.addSecs(5 * 60), 1);
    EXPECT_EQ(p->graphing.graph.numsamples, 1);
}

TEST_F(GraphsRunning, WatchdogAddsAPointOnItsNinthQuietTick)
{
    run(Noon, 1);
    ASSERT_EQ(p->graphing.graph.numsamples, 1);
    for (int i = 0; i < 8; ++i)
        emit p->graphing.GrFailTimer.tick();
    EXPECT_EQ(p->graphing.graph.numsamples, 1);
    emit p->graphing.GrFailTimer.tick();
    EXPECT_EQ(p->graphing.graph.numsamples, 2);
    EXPECT_EQ(p->graphing.graph.MissedGraph, 0);
}

TEST_F(GraphsRunning, EveryPassUnlocksTheSetupDialogsAndFeedsTheWindRose)
{
    run(Noon, 1);
    const int readings = p->graphing.graph.wind.WindDirHistory[0];
    EXPECT_GE(readings, 4);
    EXPECT_TRUE(p->graphing.graph.wind.markersVisible);
    p->dialogLocks.comms = {QStringLiteral("Temporarily Locked"), false};
    p->dialogLocks.units = {QStringLiteral("Temporarily Locked"), false};
    block(Noon.addSecs(60));
    EXPECT_EQ(p->dialogLocks.comms.Caption, "Ostrel Setup");
    EXPECT_TRUE(p->dialogLocks.comms.Enabled);
    EXPECT_EQ(p->dialogLocks.units.Caption, "Ostrel Units Setup");
    EXPECT_TRUE(p->dialogLocks.units.Enabled);
    EXPECT_EQ(p->graphing.graph.wind.WindDirHistory[0], readings + 1);
    // A wind record's consumer adds a reading too.
    UpdateWindHistory(p->graphs);
    EXPECT_EQ(p->graphing.graph.wind.WindDirHistory[0], readings + 2);
}

TEST_F(GraphsRunning, AChangeOfUnitsRestartsTheStoreWithTheNewScales)
{
    run(Noon, 3);
    ASSERT_EQ(p->graphing.graph.numsamples, 3);
    p->units.temp = TempUnit::F;
    p->units.tunit = QStringLiteral(" °F");
    p->dayRecords.hooks.resetGraphStore();
    EXPECT_EQ(p->graphing.graph.numsamples, 0);
    EXPECT_EQ(count(0), 0);
    EXPECT_EQ(p->graphing.graph.GraphScales[0][1], 140.0f);
    EXPECT_EQ(p->graphing.graph.panels.gLabel12[0].Caption, "Temperature  °F");
}

}  // namespace
