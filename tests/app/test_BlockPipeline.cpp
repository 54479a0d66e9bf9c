// The per-block processing as app/ puts it together: the steps of every
// subsystem in one fixed order, the LAN relay after each decoded record, and
// a failing step that leaves the steps after it unrun.
#include "support/ProgramFixture.h"

#include "core/RoutineError.h"
#include "station/ProcessBlock.h"

#include <QStringList>

namespace {

class BlockPipelineTest : public ProgramTest {};

TEST_F(BlockPipelineTest, StepsRunInTheOrderOfThePerBlockProcessing)
{
    QStringList names;
    for (const BlockPipeline::Step& s : p->stationLink.hooks.afterBlock.steps())
        names << s.name;
    const QStringList expected{
        "clock check",         "full start-up mark", "APRS position",       "link alive",
        "day processing",      "periodic save",      "output timers",       "FTP watchdog",
        "listening socket watchdog", "start-up completion", "graphs shown", "internet actions",
        "sensor display",      "end of block",       "uptime",              "caption",
        "alarm mail",
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(p->stationLink.hooks.afterRecord.size(), 1u);  // the LAN relay
    EXPECT_TRUE(p->stationLink.hooks.MakeUTCStrings && p->stationLink.hooks.UpdateGustChill);
    const DayRecordsHooks& r = p->dayRecords.hooks;
    EXPECT_TRUE(r.loadgrafdata && r.RunScheduledTasks && r.gencomail && r.uploadmail && r.clearSummaryUploaded);
    EXPECT_TRUE(r.UpdateWindHistory && r.resetGraphStore);
    EXPECT_TRUE(p->desktop.calls.initprog && p->desktop.calls.mnuExit1_Click && p->desktop.calls.Form_Unload
                && p->desktop.calls.Form_Resize);
}

TEST_F(BlockPipelineTest, AFailingStepLeavesTheLaterStepsToTheCallersErrorPolicy)
{
    // The error reaches the caller: the block's wind group and its error policy.
    BlockPipeline pipeline;
    QStringList ran;
    pipeline.add(QStringLiteral("first"), [&] { ran << "first"; });
    pipeline.add(QStringLiteral("failing"), [&] {
        ran << "failing";
        throw RoutineError(errnum::DivisionByZero, QStringLiteral("Division by zero"));
    });
    pipeline.add(QStringLiteral("last"), [&] { ran << "last"; });
    EXPECT_THROW(pipeline.run(), RoutineError);
    EXPECT_EQ(ran, (QStringList{"first", "failing"}));
}

TEST_F(BlockPipelineTest, ProcessBlockRunsThePipelineOnce)
{
    int runs = 0;
    p->stationLink.hooks.afterBlock.add(QStringLiteral("probe"), [&] { ++runs; });
    ProcessBlock(p->station);
    EXPECT_EQ(runs, 1);
    // The station link's own steps ran too: start-up is complete.
    EXPECT_TRUE(p->run.fullystarted);
}

}  // namespace
