// The work on each decoded record as app/ connects it: the UTC texts handed
// the station's clock after a valid time group, today's gust and chill
// handed a wind record's reading, the per-block processing handed the
// block's reading once per good block, and the LAN relay after each framed
// record.
#include "support/StationProgramFixture.h"

#include "station/ProcessBlock.h"

#include <QDateTime>

namespace {

class RecordConsumers : public ProgramTest {};

TEST_F(RecordConsumers, TheProgramConnectsEveryHook)
{
    const StationHooks& h = p->stationLink.hooks;
    EXPECT_TRUE(h.afterStationTime && h.afterWindRecord && h.afterBlock);
    EXPECT_EQ(h.afterRecord.size(), 1u);  // the LAN relay
    const DayRecordsHooks& r = p->dayRecords.hooks;
    EXPECT_TRUE(r.loadgrafdata && r.RunScheduledTasks && r.gencomail && r.uploadmail && r.clearSummaryUploaded);
    EXPECT_TRUE(r.resetGraphStore);
    EXPECT_TRUE(p->desktop.calls.initprog && p->desktop.calls.mnuExit1_Click && p->desktop.calls.Form_Unload
                && p->desktop.calls.Form_Resize);
}

TEST_F(RecordConsumers, ProcessBlockRunsTheProgramsProcessingOnce)
{
    int runs = 0;
    const auto processing = p->stationLink.hooks.afterBlock;
    p->stationLink.hooks.afterBlock = [&](const StationReading& r) {
        ++runs;
        processing(r);
    };
    ProcessBlock(p->station);
    EXPECT_EQ(runs, 1);
    // The station link's own steps ran too: start-up is complete.
    EXPECT_TRUE(p->run.fullystarted);
}

double value(const std::optional<double>& v)
{
    return v.value_or(-999);
}

// What a hook was handed: how often, and the last reading.
struct Seen {
    int runs = 0;
    StationReading last;
    bool handedTheDecodedReading = true;  // the context's own reading, not a copy
};

class DispatchedConsumers : public StationProgramTest {
protected:
    Seen wind, block;
    int timeRuns = 0;
    QDateTime timeSeen;
    void SetUp() override
    {
        StationProgramTest::SetUp();
        StationHooks& h = p->stationLink.hooks;
        watch(h.afterWindRecord, wind);
        watch(h.afterBlock, block);
        h.afterStationTime = [this, utc = h.afterStationTime](const StationClock& clock) {
            ++timeRuns;
            timeSeen = clock.dtvar;
            EXPECT_EQ(&clock, &p->stationLink.clock);
            utc(clock);
        };
    }
    void watch(std::function<void(const StationReading&)>& hook, Seen& seen)
    {
        hook = [this, &seen, consumer = hook](const StationReading& r) {
            ++seen.runs;
            seen.last = r;
            seen.handedTheDecodedReading = seen.handedTheDecodedReading && &r == &p->stationLink.decoded;
            consumer(r);
        };
    }
};

TEST_F(DispatchedConsumers, EachBlockIsHandedOnOnceWithTheReadingItDecoded)
{
    using stationtest::Block;
    start();  // the first block completes start-up through the processing
    EXPECT_EQ(block.runs, 1);
    EXPECT_EQ(timeRuns, 1);

    Block b;
    b.time(18, 7, 0).outTemp(-3.4).outHumidity(71).pressure(998).gust(7.5, 90).average(2.1, 80);
    feedBlock(b.bytes());
    EXPECT_EQ(block.runs, 2);
    EXPECT_EQ(timeRuns, 2);
    EXPECT_EQ(timeSeen.time(), QTime(18, 7, 0));
    EXPECT_EQ(wind.runs, 0);
    EXPECT_DOUBLE_EQ(value(block.last.outdoorC), -3.4);
    EXPECT_DOUBLE_EQ(value(block.last.outdoorRH), 71);
    EXPECT_DOUBLE_EQ(block.last.pressureHPa, 998);
    EXPECT_DOUBLE_EQ(value(block.last.gustMS), 7.5);
    EXPECT_DOUBLE_EQ(value(block.last.avgDeg), 80);

    // A wind record between blocks reaches the wind record's consumer only.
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
    EXPECT_EQ(timeRuns, 2);
    EXPECT_TRUE(block.handedTheDecodedReading && wind.handedTheDecodedReading);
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
    p->stationLink.hooks.afterWindRecord = [&, consumer = p->stationLink.hooks.afterWindRecord](const StationReading& r) {
        chillSeen = p->stationLink.cc.chill.value;
        consumer(r);
    };
    b.average(12.0, 270);  // a stronger wind: a lower chill
    feedWind(b.windRecord());
    EXPECT_DOUBLE_EQ(chillSeen, chillOfTheBlock);
    EXPECT_LT(p->stationLink.cc.chill.value, chillOfTheBlock);
}

}  // namespace
