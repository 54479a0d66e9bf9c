#include "station/StationFixture.h"
#include "station/StationDrive.h"

#include "platform/DateText.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"

#include <QDir>

using stationtest::Block;
using stationtest::G;

namespace {

class SensorChecks : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        start();
        feedBlock(Block().bytes());  // every box shows a value
    }
    void digitsOf(const Block& b) { stationtest::fillDigits(p->stationLink.link, b.bytes()); }
    QString stamped(const char* message) const
    {
        return platform::generalDateText(p->stationLink.clock.dtvar) + QString::fromLatin1(message);
    }
    int sensorWindowShows = 0;
};

TEST_F(SensorChecks, HeldBackOnceThenReportedAndLoggedOnce)
{
    p->windows().onShow = [this](Form f) {
        if (f == Form::OstrelSensor)
            ++sensorWindowShows;
    };
    digitsOf(Block().digit(G::x9F, 33, 0xE));
    const QStringList before = logLines();

    CheckOutTempSensor(p->station.decoding, p->station.sink);  // first faulty reading: held back
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_TRUE(p->stationLink.sensors.peoterr);
    EXPECT_EQ(logLines(), before);
    EXPECT_EQ(sensorWindowShows, 0);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorTemp].Text, "+21.5 \u00B0C");

    CheckOutTempSensor(p->station.decoding, p->station.sink);  // second: reported
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.peoterr);
    EXPECT_TRUE(p->stationLink.sensors.oterrorlog);
    ASSERT_EQ(logLines().size(), before.size() + 1);
    EXPECT_EQ(logLines().last(), stamped(" An outside temperature sensor error occurred"));
    EXPECT_EQ(sensorWindowShows, 1);
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(c.Text2[ValueBox::OutdoorTemp].ForeColor, colors::Red);
    for (const QString* t : {&c.Text2[ValueBox::OutdoorTemp].Text, &c.WebOSTemp, &c.logostemp, &c.TxtWindChill.Text, &c.WebWindChill,
                             &c.logchill, &c.TxtHeatInd.Text, &c.WebHeatInd, &c.loghind, &c.Text2[ValueBox::DewPoint].Text,
                             &c.WebDewPoint, &c.logdew})
        EXPECT_EQ(*t, "Error");
    EXPECT_EQ(c.numWebWindChill, "");

    CheckOutTempSensor(p->station.decoding, p->station.sink);  // third: held back again
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    CheckOutTempSensor(p->station.decoding, p->station.sink);  // fourth: reported again, not logged again
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_EQ(logLines().size(), before.size() + 1);
    EXPECT_EQ(sensorWindowShows, 2);

    // Once the per-block processing clears the logged-once flag, the next
    // confirmed fault is logged again.
    p->stationLink.sensors.oterrorlog = false;
    CheckOutTempSensor(p->station.decoding, p->station.sink);
    CheckOutTempSensor(p->station.decoding, p->station.sink);
    EXPECT_EQ(logLines().size(), before.size() + 2);
}

TEST_F(SensorChecks, ASingleFaultBetweenGoodReadingsIsNeverReported)
{
    digitsOf(Block().digit(G::x8F, 17, 0xE));
    CheckInHumSensor(p->station.decoding, p->station.sink);
    digitsOf(Block());
    CheckInHumSensor(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.peiherr);
    digitsOf(Block().digit(G::x8F, 17, 0xE));
    CheckInHumSensor(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.iherrorlog);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::IndoorHum].Text, "40 %");
}

TEST_F(SensorChecks, TwoConditionsAtOnceAreOneSensorError)
{
    // Both wind error bits, and a direction out of range on top.
    digitsOf(Block().digit(G::xCF, 51, 0xC));
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_TRUE(p->stationLink.sensors.pecfgerr);
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.pecfgerr);
    EXPECT_TRUE(p->stationLink.sensors.werrorlog);
    EXPECT_EQ(logLines().last(), stamped(" A wind sensor error occurred"));
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(c.Text2[ValueBox::Gust].ForeColor, colors::Red);
    for (const QString* t : {&c.Text2[ValueBox::Gust].Text, &c.WebWindG, &c.logwindgs, &c.Text2[ValueBox::AverageWind].Text, &c.WebWindAv,
                             &c.logwindas, &c.Text2[ValueBox::WindDirection].Text, &c.WebWindAvD, &c.logwindad, &c.logwindgdr,
                             &c.WindHiDir, &c.TxtWindChill.Text, &c.WebWindChill, &c.logchill})
        EXPECT_EQ(*t, "Error");
    for (const QString* t : {&c.numWebWindG, &c.numWebWindAv, &c.numWebWindAvD, &c.numWebWindChill})
        EXPECT_EQ(*t, "");
}

TEST_F(SensorChecks, BarometerRange)
{
    struct Case {
        int hpa;
        bool fault;
    } cases[] = {{796, false}, {1049, false}, {795, true}, {1050, true}, {0, true}};
    for (const Case& k : cases) {
        p->stationLink.sensors = SensorStatus{};
        p->stationLink.decoded.pressureHPa = k.hpa;
        CheckBaroSensor(p->station.decoding, p->station.sink);
        CheckBaroSensor(p->station.decoding, p->station.sink);
        EXPECT_EQ(p->stationLink.sensors.sensorsok, !k.fault) << k.hpa;
    }
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Barometer].Text, "Error");
    EXPECT_EQ(p->stationLink.cc.TxtBarTrend.Text, "Error");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Barometer].ForeColor, colors::Red);
    EXPECT_EQ(p->stationLink.cc.logbtrend, "Error");
}

TEST_F(SensorChecks, ColdClimateHumidityFaults)
{
    p->settings.display.CCPop = true;
    digitsOf(Block().digit(G::x8F, 41, 0xE));
    p->stationLink.cc.rawNumber.ostemp = -10;
    const int lines = int(logLines().size());
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorHum].Text, "Error");
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::OutdoorHum].ForeColor, colors::Red);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::DewPoint].Text, "Error");
    EXPECT_EQ(logLines().size(), lines);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
    // At -9 °C (not below) the line and the window come as usual.
    p->stationLink.cc.rawNumber.ostemp = -9;
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    EXPECT_EQ(logLines().last(), stamped(" An outside humidity sensor error occurred"));
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelSensor));
}

TEST_F(SensorChecks, SuppressedNoticesStillLog)
{
    p->settings.display.ErrorPop = true;
    p->stationLink.decoded.pressureHPa = 700;
    CheckBaroSensor(p->station.decoding, p->station.sink);
    CheckBaroSensor(p->station.decoding, p->station.sink);
    EXPECT_EQ(logLines().last(), stamped(" A barometer sensor error occurred"));
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
}

TEST_F(SensorChecks, WindChecksShareTheirLogFlagAndWaitForTheirData)
{
    // No wind record yet: the record's check stops with sensorsok set.
    digitsOf(Block().digit(G::xCF, 51, 8));
    CheckWindSensor(p->station.decoding, p->station.sink);
    CheckWindSensor(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.pewgerr);

    Block faulty = Block().digit(G::xCF, 51, 8);
    feedWind(faulty.windRecord());  // held back by the record's check
    EXPECT_TRUE(p->stationLink.sensors.pewgerr);
    EXPECT_EQ(p->stationLink.cc.Text2[ValueBox::Gust].Text, "18.7 km/h");
    const int lines = int(logLines().size());
    feedWind(faulty.windRecord());  // confirmed: logged
    EXPECT_EQ(logLines().size(), lines + 1);
    CheckWindSensor2(p->station.decoding, p->station.sink);
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_EQ(logLines().size(), lines + 1);  // not logged again
}

TEST_F(SensorChecks, RainFaultKeepsTheCounterSentence)
{
    digitsOf(Block().digit(G::xBF, 25, 8));
    CheckRainSensor(p->station.decoding, p->station.sink);  // the next block confirms it
    feedBlock(Block().digit(G::xBF, 25, 8).rainCounter(1300).rainRate(5).bytes());
    EXPECT_EQ(p->stationLink.cc.TxtPeakRain.Text, "Error");
    EXPECT_EQ(p->stationLink.cc.TxtPeakRain.ForeColor, colors::Red);
    EXPECT_EQ(p->stationLink.cc.lograinr, "Error");
    EXPECT_TRUE(p->stationLink.cc.TxtRainTot.Text.endsWith(" is 1300 mm"));
}

TEST_F(SensorChecks, AnUnwritableLogEndsTheProgramThroughTheDecodersPolicy)
{
    QFile::remove(file("osrprog.log"));
    ASSERT_TRUE(QDir(home->path()).mkdir("osrprog.log"));
    digitsOf(Block().digit(G::x9F, 3, 0xE));
    CheckInTempSensor(p->station.decoding, p->station.sink);  // held back; the block confirms it
    feedBlock(Block().digit(G::x9F, 3, 0xE).bytes());
    EXPECT_EQ(sound.beeps, 2);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 75 encountered in 9F group.\r\nOstrel will now exit.");
    EXPECT_TRUE(p->policy().HaveError());
}

}  // namespace
