#include "station/StationFixture.h"

#include "station/RainLastHour.h"

namespace {

class RainLastHour : public StationTest {
protected:
    void run(int counter)
    {
        p->stationLink.decoded.rainTotalMM = counter;
        CalcRainLastHour(p->station.decoding, p->station.sink);
    }
};

TEST_F(RainLastHour, FirstRunTakesTheBaseline)
{
    p->stationLink.big.DisRainLH = "before";
    run(1234);
    EXPECT_EQ(p->stationLink.cc.TxtRainLH.Text, "0 mm");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::RainLastHour].Text, "0 mm");
    EXPECT_EQ(p->stationLink.rainRing.RainLastHour, "0");
    EXPECT_EQ(p->rain.rguirainstr, "r000");
    EXPECT_EQ(p->stationLink.big.DisRainLH, "before");
    EXPECT_EQ(p->rain.rgsamples, 1);
}

TEST_F(RainLastHour, SumOfTheLastSixtyIncrementsInEitherUnit)
{
    run(1234);
    run(1236);
    EXPECT_EQ(p->stationLink.cc.TxtRainLH.Text, "2 mm");
    EXPECT_EQ(p->stationLink.big.DisRainLH, "Rainfall in the last hour\r\n2 mm");
    EXPECT_EQ(p->stationLink.rainRing.mlRainLH, "2 mm");
    EXPECT_EQ(p->stationLink.rainRing.rawrainlh, "2");
    EXPECT_EQ(p->rain.rguirainstr, "r008");

    setUnits("km/h", "mB", "In.", "C");
    run(1236);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::RainLastHour].Text, "0.08 In.");
    EXPECT_EQ(p->stationLink.big.DisRainLH, "Rainfall in the last hour\r\n0.08 In.");
    // 59 more dry runs: the 2 mm are still in the ring; the 60th pushes them out.
    for (int i = 0; i < 58; ++i)
        run(1236);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::RainLastHour].Text, "0.08 In.");
    run(1236);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::RainLastHour].Text, "0 In.");
    EXPECT_EQ(p->rain.rguirainstr, "r000");
}

TEST_F(RainLastHour, ACounterResetCountsTheNewValue)
{
    run(9995);
    run(9999);
    run(3);  // the station's counter went back to 0 and then rose by 3
    EXPECT_EQ(p->stationLink.rainRing.rgHourRain, 3);
    EXPECT_EQ(p->stationLink.cc.TxtRainLH.Text, "7 mm");
    run(5);
    EXPECT_EQ(p->stationLink.cc.TxtRainLH.Text, "9 mm");
}

TEST_F(RainLastHour, AprsFieldOfThreeDigits)
{
    run(0);
    run(25);  // 0.98 in
    EXPECT_EQ(p->rain.rguirainstr, "r098");
    run(26);  // 26 mm = 102.36 hundredths
    EXPECT_EQ(p->rain.rguirainstr, "r102");
    run(253);  // 253 mm in the hour = 996 hundredths
    EXPECT_EQ(p->rain.rguirainstr, "r996");
    run(254);  // 254 mm = 1000 hundredths: more than the field holds
    EXPECT_EQ(p->rain.rguirainstr, "r999");
    run(326);  // 326 mm = 1283 hundredths: not its first three digits
    EXPECT_EQ(p->rain.rguirainstr, "r999");
}

TEST_F(RainLastHour, ARingPositionFromOutsideTheRingIsTakenBackIn)
{
    run(10);
    p->rain.rgsamples = 500;  // as a damaged synchronisation might leave it
    run(12);
    EXPECT_EQ(p->stationLink.cc.TxtRainLH.Text, "2 mm");
    EXPECT_EQ(p->rain.rgsamples, 2);
}

}  // namespace
