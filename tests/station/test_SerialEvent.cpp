#include "station/StationFixture.h"
#include "support/ValueBoxes.h"

#include "station/SerialEvent.h"

using stationtest::Block;
using stationtest::G;

namespace {

class SerialEvent : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        port->open(1);
        p->stationLink.link.SerComReady = true;
    }
    // Bytes arrive chunk by chunk, each chunk an event of the port, closely
    // one after the other; then the line falls silent.
    void arrive(std::initializer_list<QByteArray> chunks)
    {
        for (const QByteArray& chunk : chunks)
            port->receivePart(chunk);
        port->fallQuiet();
    }
    const RecordFramer::Counts& counts() const { return p->stationLink.link.framer.counts(); }
    void startUp()
    {
        arrive({Block().bytes()});
        p->stationLink.link.fullystarted = p->stationLink.link.fullstartup = true;  // what the first block's processing leaves
        arrive({Block().bytes()});
    }
    void expectUntouchedStatus()
    {
        EXPECT_EQ(p->stationLink.live.status, LinkStatus::Readings);
        EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::StationData]);
        EXPECT_FALSE(p->stationLink.Timer2.isActive());
    }
};

TEST_F(SerialEvent, ABlockInOneReadOrInPieces)
{
    const QByteArray b = Block().bytes();
    arrive({b});
    EXPECT_TRUE(p->run.fullystarted);
    EXPECT_TRUE(p->stationLink.clock.HaveValidDate);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::Starting);
    EXPECT_TRUE(p->stationLink.live.lampLit[StatusLamp::StationData]);
    EXPECT_TRUE(p->stationLink.Timer2.isActive());
    EXPECT_TRUE(p->stationLink.link.gotcomms);
    EXPECT_FALSE(p->stationLink.link.dworkingb);
    EXPECT_TRUE(p->stationLink.link.RawBlock.isEmpty());
    EXPECT_TRUE(p->stationLink.link.startchars.isEmpty());
    EXPECT_TRUE(port->buffer.isEmpty());

    Timer2_Timer(p->station.sink);
    expectUntouchedStatus();

    // Split into pieces: the block is whole with its last piece.
    p->havegrafdata = true;
    const QByteArray second = Block().outTemp(-3.2).bytes();
    arrive({second.left(5), second.mid(5, 30), second.mid(35, 100), second.mid(135)});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "-3.2 \u00B0C");
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::Readings);
}

TEST_F(SerialEvent, LoneWindRecordsCountOnlyAfterStartUp)
{
    arrive({Block().gust(9.9, 90).windRecord()});  // before start-up: dropped
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "");
    expectUntouchedStatus();
    EXPECT_TRUE(port->buffer.isEmpty());
    startUp();
    arrive({Block().gust(9.9, 90).windRecord()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "35.6 km/h");
    EXPECT_FALSE(p->stationLink.link.dworkingb);
}

TEST_F(SerialEvent, IncompleteJoinedAndForeignReadsAreDropped)
{
    startUp();
    QString shown = valueBoxText(p->stationLink, ValueBox::OutdoorTemp);
    Timer2_Timer(p->station.sink);

    // 100 bytes, then silence: the second wait gives up.
    arrive({Block().outTemp(1).bytes().left(100)});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), shown);
    expectUntouchedStatus();
    EXPECT_TRUE(port->buffer.isEmpty());
    EXPECT_FALSE(p->stationLink.link.dworkingb);

    // Fewer than 27 bytes, then silence.
    arrive({QByteArray(10, char(0xCF))});
    expectUntouchedStatus();
    EXPECT_TRUE(port->buffer.isEmpty());

    // A block joined with a wind record: each is decoded as it is whole.
    arrive({Block().outTemp(2).bytes() + Block().gust(4, 180).windRecord()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+2 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "14.4 km/h");
    EXPECT_TRUE(port->buffer.isEmpty());
    Timer2_Timer(p->station.sink);
    shown = valueBoxText(p->stationLink, ValueBox::OutdoorTemp);

    // A 27-byte read that starts with 0x8F, a 141-byte read that starts
    // with 0xCF and one that starts with neither: nothing decoded, yet the
    // status shows the read.
    QByteArray cf = Block().outTemp(3).bytes();
    cf[0] = char(0xCF);
    for (const QByteArray& bad : {Block().bytes().left(27), cf, QByteArray(141, char(0x55))}) {
        Timer2_Timer(p->station.sink);
        arrive({bad});
        EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), shown);
        EXPECT_TRUE(p->stationLink.live.lampLit[StatusLamp::StationData]);
        EXPECT_TRUE(p->stationLink.Timer2.isActive());
        EXPECT_TRUE(port->buffer.isEmpty());
    }

    // The next good block is decoded.
    arrive({Block().outTemp(4.5).bytes()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+4.5 \u00B0C");
}

TEST_F(SerialEvent, PortErrorEvents)
{
    struct Case {
        int event;
        std::optional<LinkStatus> fault;  // none: nothing changes
    } cases[] = {
        {1004, LinkStatus::FramingFault}, {1006, LinkStatus::OverrunFault}, {1008, LinkStatus::ReceiveOverflow},
        {1011, LinkStatus::DcbFault},     {1999, LinkStatus::PortFault},    {42, LinkStatus::PortFault},
        {1009, std::nullopt},             {6, std::nullopt},                {3, std::nullopt},
        {1001, std::nullopt},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.event);
        p->stationLink.live.status = LinkStatus::Readings;
        port->buffer = "stale";
        port->raiseEvent(k.event);
        if (k.fault) {
            EXPECT_EQ(p->stationLink.live.status, *k.fault);
            EXPECT_TRUE(port->buffer.isEmpty());
        } else {
            EXPECT_EQ(p->stationLink.live.status, LinkStatus::Readings);
            EXPECT_EQ(port->buffer, "stale");
        }
        EXPECT_FALSE(p->stationLink.link.dworkingb);
        EXPECT_FALSE(p->stationLink.Timer2.isActive());
    }
}

TEST_F(SerialEvent, GuardsDropOrIgnoreInput)
{
    p->stationLink.link.ccheckflagb = true;
    p->run.initflag = true;
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_TRUE(port->buffer.isEmpty());
    EXPECT_TRUE(p->stationLink.link.ccheckflagb);  // dropped bytes are no sign of life
    p->run.initflag = false;

    p->settings.comms.fromnet = true;  // a LAN client ignores the port
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_EQ(port->buffer.size(), 141);
    port->buffer.clear();
    p->settings.comms.fromnet = false;

    // A completed event clears the error policy's flag; the good block is life.
    p->policy().firstErrorMet();
    p->stationLink.link.ccheckflagb = true;
    arrive({Block().bytes()});
    EXPECT_TRUE(p->run.fullystarted);
    EXPECT_FALSE(p->policy().DuplicateError());
    EXPECT_FALSE(p->stationLink.link.ccheckflagb);
}

TEST_F(SerialEvent, AnErrorEventDuringAPassDoesNotOpenASecondPass)
{
    startUp();
    p->stationLink.link.dworkingb = true;  // a pass is waiting
    port->raiseEvent(1004);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::FramingFault);
    EXPECT_TRUE(p->stationLink.link.dworkingb);
}

// Errors that keep coming while the error's discard runs (a port that fails
// every call) are recorded by the port, not handled inside the handling of
// the first: the stack stays flat however many come.
TEST_F(SerialEvent, ErrorEventsDuringTheErrorPathAreRecordedNotNested)
{
    int handled = 0;
    QObject::connect(port, &platform::CommPort::OnComm, [&] { ++handled; });
    int raised = 0;
    port->onDiscard = [&] {
        while (raised < 200) {
            ++raised;
            port->raiseEvent(1006);
        }
    };
    port->raiseEvent(1999);
    EXPECT_EQ(raised, 200);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(port->recordedErrors(), 200);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::PortFault);
    EXPECT_FALSE(p->stationLink.link.dworkingb);
    // The next error after it is handled again.
    port->onDiscard = nullptr;
    port->raiseEvent(1004);
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::FramingFault);
}

TEST_F(SerialEvent, AnImpossibleMonthEndsThePassQuietly)
{
    startUp();
    for (auto [g, n] : {std::pair{G::x8F, 12}, std::pair{G::x8F, 52}, std::pair{G::x9F, 46}, std::pair{G::xBF, 22},
                        std::pair{G::xCF, 28}}) {
        arrive({Block().outTemp(-8.8).digit(g, n, 0xD).bytes()});
        EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+21.5 \u00B0C");
        EXPECT_FALSE(p->stationLink.link.dworkingb);
        EXPECT_FALSE(p->policy().DuplicateError());
        EXPECT_EQ(sound.beeps, 0);
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
    Block w = Block().gust(1.5, 90).digit(G::xCF, 28, 0xF);
    arrive({w.windRecord()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "18.7 km/h");
    // Later records are decoded.
    arrive({Block().outTemp(-8.8).bytes()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "-8.8 \u00B0C");
}

// Noise of every kind right before each record, in the record's own run of
// bytes or in a run before it: every record is decoded and relayed, only
// the noise is dropped.
TEST_F(SerialEvent, NoiseBeforeEveryRecordHidesNone)
{
    startUp();
    QList<QByteArray> relayed;
    p->stationLink.hooks.afterRecord.push_back([&](const QByteArray& r) { relayed << r; });
    const QByteArray noises[] = {
        QByteArray::fromHex("00"), QByteArray::fromHex("55aa55aa0d0a"), QByteArray::fromHex("8f"),
        QByteArray::fromHex("cf"), QByteArray::fromHex("cf8f8fcf00cf"), Block().bytes().left(60),
        Block().windRecord().left(20), QByteArray(40, char(0xCF)),
    };
    const quint64 droppedBefore = counts().bytesDropped;
    quint64 noiseBytes = 0;
    int n = 0;
    for (const QByteArray& noise : noises) {
        for (bool ownRun : {false, true}) {
            SCOPED_TRACE(noise.toHex().toStdString() + (ownRun ? " in its own piece" : " joined"));
            const double t = -10 + n++;
            const QByteArray block = Block().outTemp(t).bytes();
            const QByteArray wind = Block().gust(n, 90).windRecord();
            for (const QByteArray& record : {block, wind}) {
                relayed.clear();
                if (ownRun)
                    arrive({noise, record});
                else
                    arrive({noise + record});
                noiseBytes += quint64(noise.size());
                EXPECT_EQ(relayed, QList<QByteArray>{record});
            }
            EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp),
                      QString(t >= 0 ? "+" : "") + QString::number(t) + " \u00B0C");
        }
    }
    EXPECT_EQ(counts().bytesDropped - droppedBefore, noiseBytes);
    EXPECT_TRUE(port->buffer.isEmpty());
    EXPECT_EQ(p->stationLink.link.framer.waiting(), 0);
}

// What the console sends while a record is being processed (an event inside
// the processing) is handed on after it, in order; nothing is dropped.
TEST_F(SerialEvent, BytesThatComeDuringAPassAreHandedOnAfterIt)
{
    startUp();
    const QByteArray first = Block().outTemp(1.5).bytes();
    const QByteArray wind = Block().gust(2, 45).windRecord();
    const QByteArray second = Block().outTemp(2.5).bytes();
    QList<QByteArray> relayed;
    QStringList shownWhenRelayed;
    p->stationLink.hooks.afterRecord.push_back([&](const QByteArray& r) {
        relayed << r;
        shownWhenRelayed << valueBoxText(p->stationLink, ValueBox::OutdoorTemp);
        if (relayed.size() == 1) {
            port->receivePart(wind + second.left(70));
            port->receive(second.mid(70));
        }
    });
    arrive({first});
    EXPECT_EQ(relayed, (QList<QByteArray>{first, wind, second}));
    EXPECT_EQ(shownWhenRelayed, (QStringList{"+1.5 \u00B0C", "+1.5 \u00B0C", "+2.5 \u00B0C"}));
    EXPECT_FALSE(p->stationLink.link.dworkingb);
    EXPECT_FALSE(p->stationLink.link.framing);
}

// A link that delivers records in pieces (a serial-over-network device):
// a record keeps its pieces across the line's pauses and is decoded once
// whole; a piece the line leaves waiting is dropped once the line has
// stayed silent RecordPauseMs after the pause, not before, and a pause's
// timer that bytes came after ends nothing. The clock's timers run as the
// test moves it on.
TEST_F(SerialEvent, ARecordInPiecesKeepsItsBytesAcrossPauses)
{
    clock.holdTimers = true;
    startUp();
    QList<QByteArray> relayed;
    p->stationLink.hooks.afterRecord.push_back([&](const QByteArray& r) { relayed << r; });
    const RecordFramer& framer = p->stationLink.link.framer;
    constexpr int PauseMs = RecordFramer::RecordPauseMs;

    // Three pieces: a timer from each pause; the first runs out while the
    // second pause's still runs.
    const QByteArray block = Block().outTemp(6.5).bytes();
    arrive({block.left(70)});
    clock.advance(PauseMs - 500);
    arrive({block.mid(70, 30)});
    clock.advance(1000);
    EXPECT_EQ(framer.waiting(), 100);
    EXPECT_TRUE(relayed.isEmpty());
    arrive({block.mid(100)});
    EXPECT_EQ(relayed, QList<QByteArray>{block});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+6.5 \u00B0C");

    // A wind record's first half, and the line stays silent: dropped once
    // RecordPauseMs has passed; its second half is noise.
    const quint64 dropped = counts().bytesDropped;
    const QString gust = valueBoxText(p->stationLink, ValueBox::Gust);
    const QByteArray wind = Block().gust(7.5, 200).windRecord();
    arrive({wind.left(13)});
    clock.advance(PauseMs - 1);
    EXPECT_EQ(framer.waiting(), 13);
    clock.advance(1);
    EXPECT_EQ(framer.waiting(), 0);
    arrive({wind.mid(13)});
    clock.advance(PauseMs);
    EXPECT_EQ(framer.waiting(), 0);
    EXPECT_EQ(counts().bytesDropped - dropped, 27u);
    EXPECT_EQ(relayed, QList<QByteArray>{block});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), gust);
}

// A fault of the line drops what is waiting (the record it hit); the rest
// of that record is noise, and the next record is decoded.
TEST_F(SerialEvent, APortFaultDropsTheRecordItHit)
{
    startUp();
    const QByteArray hit = Block().outTemp(7).bytes();
    port->receivePart(hit.left(50));
    port->raiseEvent(1004);
    EXPECT_EQ(p->stationLink.live.status, LinkStatus::FramingFault);
    EXPECT_EQ(p->stationLink.link.framer.waiting(), 0);
    arrive({hit.mid(50), Block().outTemp(8).bytes()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+8 \u00B0C");
}

}  // namespace
