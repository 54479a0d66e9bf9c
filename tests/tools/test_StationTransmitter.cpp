// Which records carry the planned faults, and what goes out per write.
#include "tools/StationDigits.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Transmitter.h"

#include <gtest/gtest.h>

using namespace stationsim;

namespace {

// A fixed start reading, so every record these tests encode is reproducible.
const Reading kStart = readingAt(QDateTime(QDate(2024, 10, 5), QTime(14, 3, 9)));

// Each test builds its own transmitter, so its block and wind-record counters start at zero.
Transmitter withPlan(const FaultPlan& plan)
{
    return Transmitter(Scenario(kStart), plan);
}

// Indices of the groups whose checksum fails. This relies on the five groups being Group(0) to
// Group(4).
QList<int> badGroups(const QByteArray& block)
{
    QList<int> out;
    for (int g = 0; g < 5; ++g)
        if (!checksumOk(groupOf(block, Group(g))))
            out << g;
    return out;
}

}  // namespace

TEST(StationTransmitter, CleanPlanSendsWholeRecordsInOneWriteEach)
{
    Transmitter tx = withPlan({});
    const QList<QByteArray> block = tx.nextBlock();
    ASSERT_EQ(block.size(), 1);
    // With no faults, one write carries exactly the encoded block for the scenario's current
    // reading.
    EXPECT_EQ(block[0], makeBlock(tx.scenario().reading()));
    const QList<QByteArray> wind = tx.nextWindRecord();
    ASSERT_EQ(wind.size(), 1);
    EXPECT_EQ(wind[0], makeWindRecord(tx.scenario().reading()));
    EXPECT_EQ(tx.blocks(), 1);
    EXPECT_EQ(tx.windRecords(), 1);
}

TEST(StationTransmitter, BadChecksumTakesTheGroupsInTurn)
{
    FaultPlan plan;
    plan.badChecksum.every = 2;
    Transmitter tx = withPlan(plan);
    QList<QList<int>> seen;
    for (int n = 1; n <= 12; ++n)
        seen << badGroups(tx.nextBlock().first());
    // every = 2 corrupts blocks 2, 4, 6, 8 and 10, and each corrupted block takes the next group
    // in turn (0 to 4). Block 12 wraps round to group 0.
    const QList<QList<int>> expected{{}, {0}, {}, {1}, {}, {2}, {}, {3}, {}, {4}, {}, {0}};
    EXPECT_EQ(seen, expected);
}

TEST(StationTransmitter, BadChecksumInAChosenGroupOnce)
{
    FaultPlan plan;
    // Every 3 with the second field set fires only once: block 3 is corrupted in group 2, as
    // checksumGroup chooses, and block 6 stays intact.
    plan.badChecksum = {3, true};
    plan.checksumGroup = 2;
    Transmitter tx = withPlan(plan);
    QList<QList<int>> seen;
    for (int n = 1; n <= 7; ++n)
        seen << badGroups(tx.nextBlock().first());
    EXPECT_EQ(seen, (QList<QList<int>>{{}, {}, {2}, {}, {}, {}, {}}));
}

TEST(StationTransmitter, TruncatedRecordsAreShorter)
{
    FaultPlan plan;
    plan.truncate.every = 2;
    plan.onWindRecords = true;
    Transmitter tx = withPlan(plan);
    QList<qsizetype> blocks, winds;
    for (int n = 1; n <= 4; ++n) {
        blocks << tx.nextBlock().first().size();
        winds << tx.nextWindRecord().first().size();
    }
    // Every second record is cut, blocks from 141 bytes to 100 and wind records from 27 to 20.
    // Odd-numbered records stay whole.
    EXPECT_EQ(blocks, (QList<qsizetype>{141, 100, 141, 100}));
    EXPECT_EQ(winds, (QList<qsizetype>{27, 20, 27, 20}));
}

TEST(StationTransmitter, FaultsLeaveWindRecordsAloneUnlessAsked)
{
    FaultPlan plan;
    plan.truncate.every = 1;
    plan.badChecksum.every = 1;
    plan.sensors = {Sensor::Wind};
    Transmitter tx = withPlan(plan);
    const QByteArray wind = tx.nextWindRecord().first();
    // The plan touches only blocks by default, so the wind record comes out exactly as encoded
    // even with every fault set to fire on every record and the wind sensor chosen.
    EXPECT_EQ(wind, makeWindRecord(kStart));

    // Turning blocks off and wind records on reverses this: the block is intact and the wind
    // record is truncated to 20 bytes.
    plan.onBlocks = false;
    plan.onWindRecords = true;
    Transmitter windOnly = withPlan(plan);
    EXPECT_EQ(windOnly.nextBlock().first(), makeBlock(kStart));
    EXPECT_EQ(windOnly.nextWindRecord().first().size(), 20);
}

TEST(StationTransmitter, GarbageGoesOutBeforeTheIntactRecord)
{
    FaultPlan plan;
    plan.garbage.every = 1;
    plan.garbageBytes = 200;
    Transmitter tx = withPlan(plan);
    const QList<QByteArray> writes = tx.nextBlock();
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].size(), 200);
    // No garbage byte may equal a group's id, so a reader scanning for the start of a group cannot
    // lock onto the noise.
    for (char c : writes[0])
        for (const GroupLayout& g : kGroups)
            EXPECT_NE(quint8(c), g.id);
    // The garbage is its own write, ahead of an untouched block.
    EXPECT_EQ(writes[1], makeBlock(kStart));
}

TEST(StationTransmitter, SensorMarksFollowTheirRate)
{
    FaultPlan plan;
    plan.sensors = {Sensor::Rain, Sensor::OutdoorTemperature};
    plan.sensorRate.every = 2;
    Transmitter tx = withPlan(plan);
    for (int n = 1; n <= 4; ++n) {
        const QByteArray block = tx.nextBlock().first();
        // sensorRate every 2 marks only blocks 2 and 4.
        const bool marked = n % 2 == 0;
        // A marked rain sensor puts 8 in digit 25 of the rain group. A marked outdoor temperature
        // puts 0xE in digit 33 of the temperature group, which is 2 otherwise. The checksums still
        // pass.
        EXPECT_EQ(digit(groupOf(block, Group::Rain), 25), marked ? 8 : 0) << n;
        EXPECT_EQ(digit(groupOf(block, Group::Temperature), 33), marked ? 0xE : 2) << n;
        EXPECT_TRUE(badGroups(block).isEmpty());
    }
}

TEST(StationTransmitter, InvalidDateOnlyInBlocks)
{
    FaultPlan plan;
    plan.badDate = BadDate::MonthZero;
    plan.onWindRecords = true;
    Transmitter tx = withPlan(plan);
    // MonthZero puts 0 in digit 12 of the time group, but only in blocks; wind records stay exact
    // even with onWindRecords set.
    EXPECT_EQ(digit(groupOf(tx.nextBlock().first(), Group::Time), 12), 0);
    EXPECT_EQ(tx.nextWindRecord().first(), makeWindRecord(kStart));
}

TEST(StationTransmitter, SilenceSendsAndCountsNothing)
{
    FaultPlan plan;
    plan.silenceAfterMs = 10000;
    plan.silenceForMs = 20000;
    Transmitter tx = withPlan(plan);
    EXPECT_EQ(tx.nextBlock().size(), 1);
    // 10000 ms reaches silenceAfterMs; the silence lasts 20000 ms, so a further 20000 ms ends it.
    tx.advance(10000);
    EXPECT_TRUE(tx.silent());
    EXPECT_TRUE(tx.nextBlock().isEmpty());
    EXPECT_TRUE(tx.nextWindRecord().isEmpty());
    tx.advance(20000);
    const QList<QByteArray> after = tx.nextBlock();
    ASSERT_EQ(after.size(), 1);
    // Only records actually sent are counted: the block before the silence and the one after it.
    EXPECT_EQ(tx.blocks(), 2);
    EXPECT_EQ(tx.windRecords(), 0);
    // The console clock ran on through the silence.
    EXPECT_EQ(digitsOf(after.first(), {5, 6, 3, 4}), "0339");
}
