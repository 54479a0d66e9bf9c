// Station runs whose checks reach past the link: the day processing's sensor
// check within the same block, and the graph watchdog's tick, as the whole
// program connects them.
#include "support/StationProgramFixture.h"
#include "support/ValueBoxes.h"

#include "platform/EventPump.h"
#include "station/SensorChecks.h"
#include "station/StationDrive.h"

using stationtest::Block;
using stationtest::G;

namespace {

class SensorChecksWithTheDay : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        start();
        feedBlock(Block().bytes());  // every box shows a value
    }
    void digitsOf(const Block& b) { stationtest::fillDigits(p->stationLink.link, b.bytes()); }
};

TEST_F(SensorChecksWithTheDay, DecodersSkipHeldBackAndConfirmedReadings)
{
    // Held back by the decoders: the station's extremes keep their texts and
    // no dew point is worked out; indoor values still change. The day
    // processing checks the sensor again in the same block and confirms it.
    feedBlock(Block().digit(G::x9F, 33, 0xE).inTemp(18.0).decimal(G::x9F, {43, 44}, 13).bytes());
    EXPECT_EQ(fmt::stationTemperatureRecord(p->stationLink.cc.stationHigh, p->fields.MonthNames), "+25.3 \u00B0C at 14:32 on 12 December");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorTemp), "+18 \u00B0C");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "Error");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::DewPoint), "Error");
    // Confirmed (a check earlier held the fault back): only the station's
    // extremes are rewritten.
    p->stationLink.sensors.peoterr = true;
    feedBlock(Block().digit(G::x9F, 33, 0xE).decimal(G::x9F, {43, 44}, 13).bytes());
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "Error");
    EXPECT_EQ(fmt::stationTemperatureRecord(p->stationLink.cc.stationHigh, p->fields.MonthNames), "+25.3 \u00B0C at 14:32 on 13 December");
    EXPECT_EQ(fmt::heatIndex(p->stationLink.cc.heatIndex, fmt::Purpose::Box), "Error");

    // A confirmed outdoor humidity fault still rewrites both stored extremes.
    p->stationLink.sensors = SensorStatus{};
    digitsOf(Block().digit(G::x8F, 41, 0xE));
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    feedBlock(Block().digit(G::x8F, 41, 0xE).decimal(G::x8F, {43, 44}, 91).bytes());
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorHum), "Error");
    EXPECT_EQ(fmt::stationHumidityHigh(p->stationLink.cc.stationHumidity, p->fields.MonthNames), "91 % at 14:32 on 12  December");
}

class SerialRefreshWithTheGraphs : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        port->open(1);
        p->stationLink.link.SerComReady = true;
        platform::setAfterEventHook([this] { ++refreshes; });
    }
    void TearDown() override
    {
        platform::setAfterEventHook({});
        StationProgramTest::TearDown();
    }
    // Refreshes that the bytes (or the port event) brought about.
    int after(const std::function<void()>& event)
    {
        const int before = refreshes;
        event();
        return refreshes - before;
    }
    int refreshes = 0;
};

TEST_F(SerialRefreshWithTheGraphs, TimerTicksThatOnlyCountLeaveTheWindowsAlone)
{
    port->receive(Block().bytes());
    p->stationLink.link.fullystarted = p->stationLink.link.fullstartup = true;
    // A tick as the timer dispatches it.
    auto tick = [&](platform::Timer& t) { return after([&] { platform::dispatchEvent([&] { emit t.tick(); }); }); };
    // The graph watchdog's tick counts a missed minute; the link watchdog's
    // finds the link alive.
    EXPECT_EQ(tick(p->graphing.GrFailTimer), 0);
    p->stationLink.link.Rflagb = true;
    p->stationLink.link.ccheckflagb = false;
    EXPECT_EQ(tick(p->stationLink.TimComFail), 0);
    EXPECT_TRUE(p->stationLink.link.ccheckflagb);
    // The label's reset shows; so does the watchdog's notice of a silent link.
    EXPECT_EQ(tick(p->stationLink.Timer2), 1);
    EXPECT_EQ(tick(p->stationLink.TimComFail), 1);
}

}  // namespace
