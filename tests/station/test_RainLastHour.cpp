#include "station/StationFixture.h"
#include "support/ValueBoxes.h"

#include "station/RainLastHour.h"
#include "formatting/ReadingFormat.h"

namespace {

using fmt::Purpose;

class RainLastHour : public StationTest {
protected:
    void run(int counter)
    {
        p->stationLink.decoded.rainTotalMM = counter;
        CalcRainLastHour(p->station.decoding, p->station.sink);
    }
    // The rain of the last hour as each output writes it: the value box, the
    // page tag, the large-text window's item, the station-unit text and the
    // APRS field.
    QString shown(Purpose purpose) const { return fmt::rainLastHour(p->stationLink.rainRing.hour, purpose); }
    QString box() const { return valueBoxText(p->stationLink, ValueBox::RainLastHour); }
    QString aprs() const { return fmt::aprsRainLastHour(p->stationLink.rainRing.hour); }
};

TEST_F(RainLastHour, FirstRunTakesTheBaseline)
{
    run(1234);
    EXPECT_EQ(box(), "0 mm");
    EXPECT_EQ(shown(Purpose::Page), "0");
    EXPECT_EQ(shown(Purpose::Large), "");  // the large-text window's item is not written
    EXPECT_EQ(shown(Purpose::Raw), "");
    EXPECT_EQ(aprs(), "r000");
    EXPECT_EQ(fmt::rainLastHourBoxNumber(p->stationLink.rainRing.hour), 0);
    EXPECT_EQ(p->rain.rgsamples, 1);
}

TEST_F(RainLastHour, SumOfTheLastSixtyIncrementsInEitherUnit)
{
    run(1234);
    run(1236);
    EXPECT_EQ(box(), "2 mm");
    EXPECT_EQ(shown(Purpose::Large), "Rainfall in the last hour\r\n2 mm");
    EXPECT_EQ(shown(Purpose::Page), "2 mm");
    EXPECT_EQ(shown(Purpose::Raw), "2");
    EXPECT_EQ(fmt::rainLastHourNumber(p->stationLink.rainRing.hour), 2);
    EXPECT_EQ(fmt::rainLastHourBoxNumber(p->stationLink.rainRing.hour), 2);
    EXPECT_EQ(aprs(), "r008");

    setUnits("km/h", "mB", "In.", "C");
    EXPECT_EQ(box(), "2 mm");  // shown in the unit of its last run
    run(1236);
    EXPECT_EQ(box(), "0.08 In.");
    EXPECT_EQ(shown(Purpose::Large), "Rainfall in the last hour\r\n0.08 In.");
    EXPECT_EQ(shown(Purpose::Raw), "2");  // station units whatever is shown
    // 59 more dry runs: the 2 mm are still in the ring; the 60th pushes them out.
    for (int i = 0; i < 58; ++i)
        run(1236);
    EXPECT_EQ(box(), "0.08 In.");
    run(1236);
    EXPECT_EQ(box(), "0 In.");
    EXPECT_EQ(aprs(), "r000");
}

TEST_F(RainLastHour, ACounterResetCountsTheNewValue)
{
    run(9995);
    run(9999);
    run(3);  // the station's counter went back to 0 and then rose by 3
    EXPECT_EQ(p->stationLink.rainRing.rgHourRain, 3);
    EXPECT_EQ(box(), "7 mm");
    run(5);
    EXPECT_EQ(box(), "9 mm");
}

TEST_F(RainLastHour, AprsFieldOfThreeDigits)
{
    run(0);
    run(25);  // 0.98 in
    EXPECT_EQ(aprs(), "r098");
    run(26);  // 26 mm = 102.36 hundredths
    EXPECT_EQ(aprs(), "r102");
    run(253);  // 253 mm in the hour = 996 hundredths
    EXPECT_EQ(aprs(), "r996");
    run(254);  // 254 mm = 1000 hundredths: more than the field holds
    EXPECT_EQ(aprs(), "r999");
    run(326);  // 326 mm = 1283 hundredths: not its first three digits
    EXPECT_EQ(aprs(), "r999");
}

TEST_F(RainLastHour, ARingPositionFromOutsideTheRingIsTakenBackIn)
{
    run(10);
    p->rain.rgsamples = 500;  // as a damaged synchronisation might leave it
    run(12);
    EXPECT_EQ(box(), "2 mm");
    EXPECT_EQ(p->rain.rgsamples, 2);
}

// A change of units without a run shows the ring's sum in the new unit at once.
TEST_F(RainLastHour, AChangeOfUnitsShowsTheSumAgain)
{
    run(100);
    run(125);
    setUnits("km/h", "mB", "In.", "C");
    showRainLastHour(p->station.decoding, p->station.sink);
    EXPECT_EQ(box(), "0.98 In.");
    EXPECT_EQ(aprs(), "r098");
    EXPECT_EQ(p->rain.rgsamples, 2);  // the ring did not move
}

}  // namespace
