// The station link fed by the station simulator over a pseudo-terminal, with
// faults on the line: bad checksums, noise before records, a sensor error
// mark. Good records are shown (also after noise), bad ones change and
// report nothing, the sensor error is logged once, and the link keeps going.
#include "support/SimulatorProgram.h"
#include "support/ValueBoxes.h"
#include "support/WaitLimit.h"

#include <QTest>

namespace {

using namespace stationsim;

class SimulatorLink : public SimulatorProgram {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        FaultPlan plan;
        plan.badChecksum = Rate{3};         // blocks 3, 6, 9, ...
        plan.garbage = Rate{4, true};       // noise before block 4
        plan.sensors = {Sensor::OutdoorHumidity};
        plan.sensorRate = Rate{1};          // every block carries the mark
        const QDateTime begin(QDate(2026, 12, 14), QTime(12, 0, 0));
        Reading r = readingAt(begin);
        r.outTemp = 18.3;
        start(begin, r, plan);
    }
    // Sends the next block; back once the link has handled it.
    void nextBlock() { sendNextBlock(); }
    QStringList log() const { return QString::fromLatin1(read("osrprog.log")).split("\r\n", Qt::SkipEmptyParts); }
};

TEST_F(SimulatorLink, GoodRecordsShowBadOnesChangeNothing)
{
    nextBlock();  // 1: clock only, completes start-up
    ASSERT_TRUE(p->run.fullystarted);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "");
    nextBlock();  // 2: values; the humidity error is held back once, then confirmed
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), QStringLiteral("+18.3 \u00B0C"));
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorHum), "Error");
    const QString timeAfter2 = timeBoxText(p->stationLink);

    nextBlock();  // 3: a bad checksum
    EXPECT_EQ(timeBoxText(p->stationLink), timeAfter2);
    nextBlock();  // 4: noise before it: the noise is dropped, the block shown
    EXPECT_NE(timeBoxText(p->stationLink), timeAfter2);
    const QString timeAfter4 = timeBoxText(p->stationLink);
    EXPECT_EQ(p->stationLink.link.framer.counts().bytesDropped, 16u);

    nextBlock();  // 5
    EXPECT_NE(timeBoxText(p->stationLink), timeAfter4);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorHum), "Error");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelSensor));
    QString last = timeBoxText(p->stationLink);
    for (int i = 6; i <= 11; ++i) {
        nextBlock();
        if (i % 3 != 0) {  // every third block fails its checksum
            EXPECT_NE(timeBoxText(p->stationLink), last) << i;
            last = timeBoxText(p->stationLink);
        }
    }
    // The sensor error is logged once; nothing reports the line faults.
    EXPECT_EQ(log().filter(" An outside humidity sensor error occurred").size(), 1);
    EXPECT_EQ(log().size(), 2);  // and the start line
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_TRUE(p->windows().notices().isEmpty());

    // The other readings keep coming.
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), QStringLiteral("+18.3 \u00B0C"));
    EXPECT_FALSE(p->stationLink.link.dworkingb);
}

}  // namespace

namespace {

// Noise before every record the console sends, blocks and wind records
// alike (the simulator's line noise, and noise holding record ids written
// straight onto the line): every record is decoded, only the noise dropped.
class NoisyLine : public SimulatorProgram {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        FaultPlan plan;
        plan.onWindRecords = true;
        plan.garbage = Rate{1};  // before every record
        const QDateTime begin(QDate(2026, 12, 14), QTime(12, 0, 0));
        start(begin, readingAt(begin), plan);
    }
    // Sends a wind record; back once the link has handed it on.
    void nextWindRecord()
    {
        clock.time = clock.time.addSecs(5);
        station->transmitter().advance(5000);
        const quint64 before = readsFramed();
        ASSERT_TRUE(station->sendWindRecordNow());
        ASSERT_TRUE(QTest::qWaitFor([&] { return readsFramed() > before && !p->stationLink.link.framing; }, HungMs));
    }
    const RecordFramer::Counts& counts() const { return p->stationLink.link.framer.counts(); }
};

TEST_F(NoisyLine, EveryRecordAfterNoiseIsDecoded)
{
    const quint64 accepted = counts().recordsAccepted;
    const quint64 dropped = counts().bytesDropped;
    sendNextBlock();  // completes start-up
    ASSERT_TRUE(p->run.fullystarted);
    QString time = timeBoxText(p->stationLink);
    int sent = 1;
    quint64 noise = 16;
    for (int i = 0; i < 6; ++i) {
        nextWindRecord();
        ++sent;
        noise += 16;
        if (i > 0) {  // values show from the second block on
            EXPECT_FALSE(valueBoxText(p->stationLink, ValueBox::Gust).isEmpty());
        }
        if (i % 2) {
            // Noise that looks like the start of records, right before the block.
            ASSERT_TRUE(station->sendRaw(QByteArray::fromHex("cf8f01cf")));
            noise += 4;
        }
        sendNextBlock();
        ++sent;
        noise += 16;
        EXPECT_NE(timeBoxText(p->stationLink), time) << i;
        time = timeBoxText(p->stationLink);
    }
    EXPECT_EQ(counts().recordsAccepted - accepted, quint64(sent));
    EXPECT_EQ(counts().checksumFailures, 0u);
    EXPECT_EQ(counts().bytesDropped - dropped, noise);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp).isEmpty(), false);
}

}  // namespace
