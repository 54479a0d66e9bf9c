// Bad input never crashes or stalls the link: a deterministic randomized run
// of mutated records through the framing and the decoders.
#include "station/RecordMutator.h"
#include "support/ValueBoxes.h"
#include "station/StationFixture.h"

#include "station/Dispatch.h"
#include "station/WireFormat.h"

#include <QElapsedTimer>
#include <random>

using stationtest::Block;
using stationtest::RecordMutator;

namespace {

class StationFuzz : public StationTest {
protected:
    void SetUp() override
    {
        // The zone named once, so the C library does not look at the zone
        // file again on every local-time conversion (hundreds of thousands here).
        savedTz_ = qgetenv("TZ");
        hadTz_ = qEnvironmentVariableIsSet("TZ");
        if (!hadTz_)
            qputenv("TZ", ":/etc/localtime");
        StationTest::SetUp();
        port->open(1);
        p->stationLink.link.SerComReady = true;
        // Every alarm armed, so the alarm paths run too.
        AlarmSettings& a = p->alarmSettings;
        a.chkAOuTempHi = a.chkAOuTempLo = a.chkAOuHumHi = a.chkAOuHumLo = a.chkABarHi = a.chkABarLo = true;
        a.chkARainHi = a.chkADewHi = a.chkADewLo = a.chkADewCur = a.chkAInTempHi = a.chkAInTempLo = true;
        a.chkAWindHi = true;
        a.AWindHi = 10;
    }

    Block randomBlock() { return mutator.randomBlock(); }
    QByteArray mutate(QByteArray r) { return mutator.mutate(std::move(r)); }

    void TearDown() override
    {
        StationTest::TearDown();
        if (!hadTz_)
            qunsetenv("TZ");
    }

    void expectHealthy()
    {
        ASSERT_FALSE(p->policy().HaveError());
        ASSERT_FALSE(p->policy().DuplicateError());
        ASSERT_FALSE(p->stationLink.link.dworkingb);
        ASSERT_EQ(sound.beeps, 0);
        ASSERT_TRUE(boxes.shown.isEmpty());
    }

    std::mt19937 rng{20261214};
    RecordMutator mutator{rng};
    QByteArray savedTz_;
    bool hadTz_ = false;
};

TEST_F(StationFuzz, MutatedRecordsThroughTheDecoders)
{
    feedBlock(Block().bytes());
    QElapsedTimer t;
    t.start();
    int decoded = 0;
    const int records = 200000;
    for (int i = 0; i < records; ++i) {
        const Block b = randomBlock();
        const bool wind = i % 4 == 3;
        const QByteArray r = mutate(wind ? b.windRecord() : b.bytes());
        const QString before = timeBoxText(p->stationLink);
        p->stationLink.link.RawBlock = r;
        p->stationLink.link.startchars = r.isEmpty() ? QString() : wire::byteHex(quint8(r[0]));
        p->stationLink.link.dworkingb = true;
        if (wind)
            docfgroup(p->station);
        else
            domaingroup(p->station);
        p->stationLink.link.dworkingb = false;  // what the end of the serial pass does
        p->policy().routineDone();
        if (p->stationLink.link.goodatab && !wind) {
            ++decoded;
        } else if (!wind) {
            ASSERT_EQ(timeBoxText(p->stationLink), before);  // a bad block changes nothing
        }
        expectHealthy();
        for (int k : {ValueBox::OutdoorTemp, ValueBox::OutdoorHum, ValueBox::Barometer, ValueBox::DewPoint, ValueBox::Gust})
            ASSERT_FALSE(valueBoxText(p->stationLink, k).contains("nan") || valueBoxText(p->stationLink, k).contains("inf"))
                << valueBoxText(p->stationLink, k).toStdString();
    }
    EXPECT_GT(decoded, records / 6);
    // After all that, a good block shows its values.
    feedBlock(Block().outTemp(7.5).pressure(1001).bytes());
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+7.5 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Barometer), "1001 mB");
    RecordProperty("seconds", QString::number(t.elapsed() / 1000.0).toStdString());
}

TEST_F(StationFuzz, MutatedSplitAndJoinedReadsThroughTheFraming)
{
    feedBlock(Block().bytes());
    p->stationLink.link.fullstartup = true;
    std::uniform_int_distribution<int> cutCount(0, 3);
    for (int i = 0; i < 30000; ++i) {
        const Block b = randomBlock();
        QByteArray stream = mutate(i % 3 == 2 ? b.windRecord() : b.bytes());
        if (i % 7 == 0)
            stream += mutate(randomBlock().windRecord());  // joined with the next record
        if (stream.isEmpty())
            continue;
        // Split into chunks that arrive one after the other, then silence.
        QList<int> cuts;
        for (int c = cutCount(rng); c > 0; --c)
            cuts << std::uniform_int_distribution<int>(1, int(stream.size()))(rng);
        std::sort(cuts.begin(), cuts.end());
        int at = 0;
        QList<QByteArray> chunks;
        for (int c : cuts) {
            chunks << stream.mid(at, c - at);
            at = c;
        }
        chunks << stream.mid(at);
        chunks.removeAll(QByteArray());
        for (const QByteArray& chunk : chunks)
            port->receivePart(chunk);
        port->fallQuiet();
        expectHealthy();
        ASSERT_TRUE(port->buffer.isEmpty());
    }
    port->receive(Block().outTemp(-1.5).bytes());
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "-1.5 \u00B0C");
}

}  // namespace
