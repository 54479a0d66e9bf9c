// Unexpected errors inside the decoders: the routine policy with each
// decoder's own ending, and never an exception into the event loop.
#include "station/StationFixture.h"
#include "support/ValueBoxes.h"

#include "station/SensorChecks.h"

#include <QDir>
#include <functional>

using stationtest::Block;
using stationtest::G;

namespace {

class DecoderErrors : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        port->open(1);
        p->stationLink.link.SerComReady = true;
        start();
    }
    // The program log cannot be written: a confirmed sensor error fails.
    void breakLog()
    {
        QFile::remove(file("osrprog.log"));
        ASSERT_TRUE(QDir(home->path()).mkdir("osrprog.log"));
    }
    void mendLog() { QDir(home->path()).rmdir("osrprog.log"); }
};

struct EndingCase {
    const char* ending;
    std::function<void(Block&)> fault;
    std::function<void(StationRig&)> holdBack;  // the first faulty reading
    bool windRecord;
};

TEST_F(DecoderErrors, EachDecoderEndsWithItsOwnName)
{
    const EndingCase cases[] = {
        {" encountered in 8F group.", [](Block& b) { b.digit(G::x8F, 17, 0xE); },
         [](StationRig& p) { p.stationLink.sensors.peiherr = true; }, false},
        {" encountered in 9F group.", [](Block& b) { b.digit(G::x9F, 3, 0xE); },
         [](StationRig& p) { p.stationLink.sensors.peiterr = true; }, false},
        {" encountered in AF group.", [](Block& b) { b.pressure(700); },
         [](StationRig& p) { p.stationLink.sensors.pebarerr = true; }, false},
        {" encountered in BF group.", [](Block& b) { b.digit(G::xBF, 25, 8); },
         [](StationRig& p) { p.stationLink.sensors.pernerr = true; }, false},
        {" encountered in CF Group.", [](Block& b) { b.digit(G::xCF, 51, 8); },
         [](StationRig& p) { p.stationLink.sensors.pecfgerr = true; }, false},
        {" encountered in WG group.", [](Block& b) { b.digit(G::xCF, 51, 4); },
         [](StationRig& p) { p.stationLink.sensors.pewgerr = true; }, true},
    };
    for (const EndingCase& k : cases) {
        SCOPED_TRACE(k.ending);
        TearDown();
        SetUp();
        p->stationLink.link.fullstartup = true;
        if (k.windRecord) {
            feedBlock(Block().bytes());  // wind records count after a complete block
            port->receive(Block().windRecord());
        }
        breakLog();
        k.holdBack(*p);
        Block b;
        k.fault(b);
        port->receive(k.windRecord ? b.windRecord() : b.bytes());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Unrecoverable error 75") + k.ending + "\r\nOstrel will now exit.");
        EXPECT_EQ(boxes.shown[0].title, "Ostrel");
        EXPECT_EQ(sound.beeps, 2);
        EXPECT_TRUE(p->policy().HaveError());
        EXPECT_EQ(process.endCount, 1);
    }
}

TEST_F(DecoderErrors, AStepThatFailsOnceIsRetriedAtOnce)
{
    p->stationLink.link.fullstartup = true;
    breakLog();
    p->stationLink.sensors.peiterr = true;
    const quint32 before = clock.ticks;
    sound.onBeep = [&] {
        if (sound.beeps == 1)
            mendLog();  // the log comes back before the retry
    };
    port->receive(Block().outTemp(5).digit(G::x9F, 3, 0xE).bytes());
    EXPECT_EQ(sound.beeps, 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(clock.ticks, before);  // no wait
    EXPECT_FALSE(p->policy().HaveError());
    EXPECT_FALSE(p->policy().DuplicateError());  // cleared at the end of the serial pass
    EXPECT_TRUE(logLines().last().endsWith(" An inside temperature sensor error occurred"));
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorTemp), "Error");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+5 \u00B0C");  // the rest of the block went on
}

}  // namespace
