// The per-block processing as app/ puts it together: the steps of every
// subsystem in one fixed order, the LAN relay after each decoded record, and
// a failing step that leaves the steps after it unrun. The dispatcher hands
// each decoded reading to its consumers once, at their point of the decoding.
#include "support/StationProgramFixture.h"

#include "core/RoutineError.h"
#include "station/ProcessBlock.h"

#include <QStringList>

#include <vector>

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
    auto namesOf = [](const BlockPipeline& list) {
        QStringList n;
        for (const BlockPipeline::Step& s : list.steps())
            n << s.name;
        return n;
    };
    EXPECT_EQ(namesOf(p->stationLink.hooks.afterStationTime), QStringList{"UTC texts"});
    EXPECT_EQ(namesOf(p->stationLink.hooks.afterWindRecord), QStringList{"gust and chill of the day"});
    EXPECT_EQ(p->stationLink.hooks.afterRecord.size(), 1u);  // the LAN relay
    const DayRecordsHooks& r = p->dayRecords.hooks;
    EXPECT_TRUE(r.loadgrafdata && r.RunScheduledTasks && r.gencomail && r.uploadmail && r.clearSummaryUploaded);
    EXPECT_TRUE(r.resetGraphStore);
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
    EXPECT_THROW(pipeline.run(StationReading{}), RoutineError);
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

double value(const std::optional<double>& v)
{
    return v.value_or(-999);
}

// What each list of consumers saw: how often, and the reading's values.
struct Seen {
    int runs = 0;
    StationReading last;
    bool handedTheDecodedReading = true;  // the context's own reading, not a copy
};

class DispatchedConsumers : public StationProgramTest {
protected:
    Seen time, wind, block;
    void SetUp() override
    {
        StationProgramTest::SetUp();
        watch(p->stationLink.hooks.afterStationTime, time);
        watch(p->stationLink.hooks.afterWindRecord, wind);
        watch(p->stationLink.hooks.afterBlock, block);
    }
    void watch(BlockPipeline& list, Seen& seen)
    {
        list.add(QStringLiteral("probe"), [this, &seen](const StationReading& r) {
            ++seen.runs;
            seen.last = r;
            seen.handedTheDecodedReading = seen.handedTheDecodedReading && &r == &p->stationLink.decoded;
        });
    }
};

TEST_F(DispatchedConsumers, EachBlockRunsThePipelineOnceWithTheReadingItDecoded)
{
    using stationtest::Block;
    start();  // the first block completes start-up through the pipeline
    EXPECT_EQ(block.runs, 1);
    EXPECT_EQ(time.runs, 1);

    Block b;
    b.outTemp(-3.4).outHumidity(71).pressure(998).gust(7.5, 90).average(2.1, 80);
    feedBlock(b.bytes());
    EXPECT_EQ(block.runs, 2);
    EXPECT_EQ(time.runs, 2);
    EXPECT_EQ(wind.runs, 0);
    EXPECT_DOUBLE_EQ(value(block.last.outdoorC), -3.4);
    EXPECT_DOUBLE_EQ(value(block.last.outdoorRH), 71);
    EXPECT_DOUBLE_EQ(block.last.pressureHPa, 998);
    EXPECT_DOUBLE_EQ(value(block.last.gustMS), 7.5);
    EXPECT_DOUBLE_EQ(value(block.last.avgDeg), 80);
    EXPECT_DOUBLE_EQ(value(time.last.outdoorC), -3.4);  // the whole block is decoded before its groups apply

    // A wind record between blocks reaches the wind record's consumers only.
    b.gust(9.1, 180);
    feedWind(b.windRecord());
    EXPECT_EQ(wind.runs, 1);
    EXPECT_DOUBLE_EQ(value(wind.last.gustMS), 9.1);
    EXPECT_DOUBLE_EQ(value(wind.last.gustDeg), 180);
    EXPECT_EQ(block.runs, 2);

    // Refused records reach no consumer: a wrong checksum, an invalid date.
    QByteArray bad = b.bytes();
    bad[140] = char(bad[140] ^ 1);
    feedBlock(bad);
    Block noDate;
    noDate.date(31, 2);
    feedBlock(noDate.bytes());
    EXPECT_EQ(block.runs, 2);
    EXPECT_EQ(time.runs, 2);
    EXPECT_TRUE(block.handedTheDecodedReading && time.handedTheDecodedReading && wind.handedTheDecodedReading);
}

TEST_F(DispatchedConsumers, AWindRecordsConsumersSeeTheChillBeforeTheRecordMakesItsOwn)
{
    using stationtest::Block;
    p->settings.units.newchill = true;  // the computed chill, which follows the wind
    start();
    Block b;
    b.outTemp(2.0).gust(3.0, 270).average(1.0, 270);
    feedBlock(b.bytes());
    const double chillOfTheBlock = p->stationLink.cc.chill.value;
    double chillSeen = 0;
    p->stationLink.hooks.afterWindRecord.add(QStringLiteral("chill probe"), [&] { chillSeen = p->stationLink.cc.chill.value; });
    b.average(12.0, 270);  // a stronger wind: a lower chill
    feedWind(b.windRecord());
    EXPECT_DOUBLE_EQ(chillSeen, chillOfTheBlock);
    EXPECT_LT(p->stationLink.cc.chill.value, chillOfTheBlock);
}

}  // namespace
