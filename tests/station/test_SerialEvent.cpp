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
    // Bytes arrive: the first chunk raises the event, the others arrive
    // while the handler waits.
    void arrive(std::initializer_list<QByteArray> chunks)
    {
        auto it = chunks.begin();
        for (auto rest = it + 1; rest != chunks.end(); ++rest)
            port->arriving.push_back(*rest);
        port->receive(*it);
    }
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

    // Split into pieces that arrive while the handler waits.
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
    const QString shown = valueBoxText(p->stationLink, ValueBox::OutdoorTemp);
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

    // A block joined with a wind record: neither is decoded.
    arrive({Block().outTemp(2).bytes() + Block().windRecord()});
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), shown);
    expectUntouchedStatus();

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
    p->dayRecords.changeover.changebusy = true;
    p->policy().firstErrorMet();
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_TRUE(port->buffer.isEmpty());
    EXPECT_TRUE(p->stationLink.link.ccheckflagb);  // dropped bytes are no sign of life
    EXPECT_FALSE(p->policy().DuplicateError());
    p->dayRecords.changeover.changebusy = false;

    p->run.initflag = true;
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_TRUE(port->buffer.isEmpty());
    p->run.initflag = false;

    p->settings.comms.fromnet = true;  // a LAN client ignores the port
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_EQ(port->buffer.size(), 141);
    port->buffer.clear();
    p->settings.comms.fromnet = false;

    // An event while a pass is in progress leaves everything to that pass.
    p->stationLink.link.dworkingb = true;
    arrive({Block().bytes()});
    EXPECT_FALSE(p->run.fullystarted);
    EXPECT_EQ(port->buffer.size(), 141);
    EXPECT_TRUE(p->stationLink.link.dworkingb);
    p->stationLink.link.dworkingb = false;
    port->buffer.clear();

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

// Errors that keep coming while the error's pause and discards run (a port
// that fails every call) are recorded by the port, not handled inside the
// handling of the first: the stack stays flat however many come.
TEST_F(SerialEvent, ErrorEventsDuringTheErrorPathAreRecordedNotNested)
{
    int handled = 0;
    QObject::connect(port, &platform::CommPort::OnComm, [&] { ++handled; });
    int raised = 0;
    clock.onSleep = [&](int) {
        if (raised < 200) {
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
    clock.onSleep = nullptr;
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

}  // namespace
