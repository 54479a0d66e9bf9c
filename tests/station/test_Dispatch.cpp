#include "station/StationFixture.h"
#include "support/ValueBoxes.h"

#include "station/Dispatch.h"

using stationtest::Block;

namespace {

class Dispatch : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        port->open(1);
        start(Block().time(11, 0, 0));
        feedBlock(Block().time(11, 0, 1).bytes());
    }
    // Nothing of the reading changed: not even the time.
    void expectUnchanged()
    {
        EXPECT_EQ(timeBoxText(p->stationLink), "11:00:01");
        EXPECT_EQ(p->stationLink.clock.sentTime(), QTime(11, 0, 1));
        EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+21.5 \u00B0C");
        EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "18.7 km/h");
        EXPECT_FALSE(p->stationLink.link.goodatab);
        EXPECT_FALSE(p->stationLink.link.dworkingb);
    }
};

TEST_F(Dispatch, AWrongChecksumInAnyGroupDropsTheWholeBlock)
{
    const Block changed = Block().time(11, 0, 2).outTemp(-1);
    port->buffer = "more";
    const int checksumBytes[] = {34, 68, 99, 113, 140};
    for (int at : checksumBytes) {
        SCOPED_TRACE(at);
        for (int delta : {1, -1, 0x80}) {
            QByteArray raw = changed.bytes();
            raw[at] = char(quint8(raw[at]) + delta);
            feedBlock(raw, false);
            expectUnchanged();
            EXPECT_EQ(port->buffer, "more");  // what follows a bad record is the next record's: kept
        }
    }
    // A data byte changed without its checksum.
    for (int at : {1, 20, 40, 80, 105, 120, 139}) {
        QByteArray raw = changed.bytes();
        raw[at] = char(quint8(raw[at]) ^ 0x01);
        feedBlock(raw, false);
        expectUnchanged();
    }
    feedBlock(changed.bytes());
    EXPECT_EQ(timeBoxText(p->stationLink), "11:00:02");
    EXPECT_TRUE(p->stationLink.link.goodatab);
}

TEST_F(Dispatch, LengthMatrix)
{
    const QByteArray block = Block().time(11, 0, 2).bytes();
    QByteArray cfBlock = block;
    cfBlock[0] = char(0xCF);
    // Lengths around both record sizes, with each id.
    for (int n : {0, 1, 26, 27, 28, 140, 142, 168}) {
        SCOPED_TRACE(n);
        QByteArray raw = (block + block).left(n);
        feedBlock(raw, false);
        expectUnchanged();
        if (n == 27)
            continue;  // a whole wind record
        raw = Block().gust(9, 9).windRecord().repeated(7).left(n);
        feedWind(raw, false);
        expectUnchanged();
    }
    feedWind(cfBlock, false);  // 141 bytes starting with 0xCF
    expectUnchanged();
    feedBlock(Block().bytes().left(27), false);  // 27 bytes starting with 0x8F
    expectUnchanged();
    // The id of the first group is the one the framing read.
    p->stationLink.link.RawBlock = block;
    p->stationLink.link.startchars = "9F";
    domaingroup(p->station);
    expectUnchanged();
}

TEST_F(Dispatch, ALanClientLeavesTheAbsentPortAlone)
{
    p->settings.comms.fromnet = true;
    port->buffer = "kept";
    QByteArray bad = Block().time(11, 0, 3).bytes();
    bad[34] = char(quint8(bad[34]) + 1);
    feedBlock(bad);
    EXPECT_EQ(port->buffer, "kept");
    feedBlock(Block().date(30, 2).bytes(), false);  // an invalid date
    EXPECT_EQ(port->buffer, "kept");
    EXPECT_FALSE(p->stationLink.link.dworkingb);
}

}  // namespace
