/*
 * Exercises the per-sensor checks that decide when a faulty reading becomes a reported sensor
 * error. The fixture starts the station and feeds one default block, so every value box holds a
 * reading before any fault arrives. Each test then loads faulty digits with digitsOf and calls a
 * check directly with the station's decoding and sink. It then inspects the pending and
 * logged-once flags in SensorStatus, the log lines, the sensor window and the texts the formatters
 * give per purpose. A first faulty reading is always held back, a second in a row is reported, and
 * each fault is logged once until the logged-once flag is cleared.
 */
#include "station/StationFixture.h"
#include "station/StationDrive.h"
#include "support/ValueBoxes.h"

#include "platform/DateText.h"
#include "station/Decoders.h"
#include "formatting/ReadingFormat.h"
#include "station/SensorChecks.h"

#include <QDir>

using fmt::Purpose;
using stationtest::Block;
using stationtest::G;

namespace {

// The purposes that show a sensor's error: the value box, the page tag and
// the data log.
constexpr Purpose ShowingError[] = {Purpose::Box, Purpose::Page, Purpose::Log};

// Every text of a quantity that shows its sensor's error, by the formatter
// the outputs call.
template <class Format>
void expectError(Format text, const char* what)
{
    // Each of Box, Page and Log must give "Error". A failure names the quantity and the purpose as
    // an int, so a single broken output is easy to spot.
    for (Purpose purpose : ShowingError)
        EXPECT_EQ(text(purpose), "Error") << what << " purpose " << int(purpose);
}

class SensorChecks : public StationTest {
protected:
    // The base SetUp must run before start(). The default block must be fed after start(), because
    // later tests compare against the values it leaves, such as "+21.5 °C" and the 18.7 km/h gust.
    void SetUp() override
    {
        StationTest::SetUp();
        start();
        feedBlock(Block().bytes());  // every box shows a value
    }
    // Loads the block's bytes into the link for the checks to read. Test 48 shows the displayed
    // values are not changed by this.
    void digitsOf(const Block& b) { stationtest::fillDigits(p->stationLink.link, b.bytes()); }
    QString stamped(const char* message) const
    {
        // The expected log line is the clock's current date text joined directly to the message.
        // That is why every message passed in begins with a space.
        return platform::generalDateText(p->stationLink.clock.dtvar) + QString::fromLatin1(message);
    }
    // Counted through the windows' onShow hook. Only shows of the sensor window are counted.
    int sensorWindowShows = 0;
};

TEST_F(SensorChecks, HeldBackOnceThenReportedAndLoggedOnce)
{
    p->windows().onShow = [this](Form f) {
        if (f == Form::OstrelSensor)
            ++sensorWindowShows;
    };
    // A block whose 9F group carries a faulty digit, which the outdoor-temperature check flags.
    digitsOf(Block().digit(G::x9F, 33, 0xE));
    const QStringList before = logLines();

    // The held-back step: peoterr marks a pending fault while sensorsok stays true. Nothing is
    // logged, shown or marked, and the box keeps its last reading.
    CheckOutTempSensor(p->station.decoding, p->station.sink);  // first faulty reading: held back
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_TRUE(p->stationLink.sensors.peoterr);
    EXPECT_EQ(logLines(), before);
    EXPECT_EQ(sensorWindowShows, 0);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorTemp), "+21.5 \u00B0C");
    EXPECT_FALSE(p->stationLink.cc.marks[ValueBox::OutdoorTemp].sensorError);

    // Confirming the fault clears peoterr, clears sensorsok and sets oterrorlog. This writes
    // exactly one log line and shows the sensor window once.
    CheckOutTempSensor(p->station.decoding, p->station.sink);  // second: reported
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.peoterr);
    EXPECT_TRUE(p->stationLink.sensors.oterrorlog);
    ASSERT_EQ(logLines().size(), before.size() + 1);
    EXPECT_EQ(logLines().last(), stamped(" An outside temperature sensor error occurred"));
    EXPECT_EQ(sensorWindowShows, 1);
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_TRUE(c.marks[ValueBox::OutdoorTemp].sensorError);
    expectError([&](Purpose u) { return fmt::outdoorTemperature(c.outdoorTemp, u); }, "outdoor");
    expectError([&](Purpose u) { return fmt::chill(c.chill, u); }, "chill");
    expectError([&](Purpose u) { return fmt::heatIndex(c.heatIndex, u); }, "heat index");
    expectError([&](Purpose u) { return fmt::dewPoint(c.dewPoint, u); }, "dew point");
    // The page-number purpose gives an empty string, not "Error".
    EXPECT_EQ(fmt::chill(c.chill, Purpose::PageNumber), "");
    EXPECT_EQ(fmt::outdoorTemperature(c.outdoorTemp, Purpose::PageNumber), "");
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::DewPoint), "Error");
    EXPECT_EQ(fmt::boxNumber(c.outdoorTemp), 0);  // the graphs take no number from "Error"
    // The large-text window and the export files keep the last reading.
    EXPECT_EQ(fmt::outdoorTemperature(c.outdoorTemp, Purpose::Export), "+21.5");
    // The raw station number still holds 21.5, even though the box number above is 0.
    EXPECT_EQ(fmt::stationNumber(c.outdoorTemp), 21.5);

    // The pending flag alternates with each call, so faults are held back and reported in turns.
    // Here the window shows a second time, but oterrorlog blocks a second log line.
    CheckOutTempSensor(p->station.decoding, p->station.sink);  // third: held back again
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    CheckOutTempSensor(p->station.decoding, p->station.sink);  // fourth: reported again, not logged again
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_EQ(logLines().size(), before.size() + 1);
    EXPECT_EQ(sensorWindowShows, 2);

    // Once the per-block processing clears the logged-once flag, the next
    // confirmed fault is logged again.
    p->stationLink.sensors.oterrorlog = false;
    // Two calls are needed because the first is held back again.
    CheckOutTempSensor(p->station.decoding, p->station.sink);
    CheckOutTempSensor(p->station.decoding, p->station.sink);
    EXPECT_EQ(logLines().size(), before.size() + 2);
}

TEST_F(SensorChecks, ASingleFaultBetweenGoodReadingsIsNeverReported)
{
    // A faulty indoor-humidity digit in the 8F group.
    digitsOf(Block().digit(G::x8F, 17, 0xE));
    CheckInHumSensor(p->station.decoding, p->station.sink);
    digitsOf(Block());
    // A good reading in between clears the pending peiherr. The next fault therefore starts over
    // as held back instead of confirming.
    CheckInHumSensor(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.peiherr);
    digitsOf(Block().digit(G::x8F, 17, 0xE));
    CheckInHumSensor(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.iherrorlog);
    // The box keeps the default block's "40 %" and the humidity value carries no error.
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::IndoorHum), "40 %");
    EXPECT_FALSE(p->stationLink.cc.indoorHum.error);
}

TEST_F(SensorChecks, TwoConditionsAtOnceAreOneSensorError)
{
    // Both wind error bits, and a direction out of range on top.
    digitsOf(Block().digit(G::xCF, 51, 0xC));
    // Three fault conditions in one reading still take the usual two calls and produce one log
    // line. The wind checks use pecfgerr as their pending flag.
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_TRUE(p->stationLink.sensors.sensorsok);
    EXPECT_TRUE(p->stationLink.sensors.pecfgerr);
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_FALSE(p->stationLink.sensors.pecfgerr);
    EXPECT_TRUE(p->stationLink.sensors.werrorlog);
    EXPECT_EQ(logLines().last(), stamped(" A wind sensor error occurred"));
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_TRUE(c.marks[ValueBox::Gust].sensorError);
    expectError([&](Purpose u) { return fmt::gust(c.gust, u); }, "gust");
    expectError([&](Purpose u) { return fmt::average(c.averageWind, u); }, "average");
    expectError([&](Purpose u) { return fmt::averageDirection(c.averageDirection, u); }, "average direction");
    expectError([&](Purpose u) { return fmt::chill(c.chill, u); }, "chill");
    // Gust direction is checked only for the Log purpose.
    EXPECT_EQ(fmt::gustDirection(c.gustDirection, Purpose::Log), "Error");
    for (const QString& t : {fmt::gust(c.gust, Purpose::PageNumber), fmt::average(c.averageWind, Purpose::PageNumber),
                             fmt::averageDirection(c.averageDirection, Purpose::PageNumber),
                             fmt::chill(c.chill, Purpose::PageNumber)})
        EXPECT_EQ(t, "");
    // One confirmed wind fault turns the gust, average and direction boxes to "Error".
    for (int box : {ValueBox::Gust, ValueBox::AverageWind, ValueBox::WindDirection})
        EXPECT_EQ(valueBoxText(p->stationLink, box), "Error") << box;
}

TEST_F(SensorChecks, BarometerRange)
{
    struct Case {
        int hpa;
        bool fault;
    } cases[] = {{796, false}, {1049, false}, {795, true}, {1050, true}, {0, true}};
    for (const Case& k : cases) {
        // Each case resets SensorStatus, so a pending flag from the previous case cannot confirm
        // this case on its first call.
        p->stationLink.sensors = SensorStatus{};
        p->stationLink.decoded.pressureHPa = k.hpa;
        CheckBaroSensor(p->station.decoding, p->station.sink);
        CheckBaroSensor(p->station.decoding, p->station.sink);
        EXPECT_EQ(p->stationLink.sensors.sensorsok, !k.fault) << k.hpa;
    }
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Barometer), "Error");
    expectError([&](Purpose u) { return fmt::pressure(c.pressure, u); }, "pressure");
    expectError([&](Purpose u) { return fmt::trend(c.pressureTrend, u); }, "trend");
    EXPECT_TRUE(c.marks[ValueBox::Barometer].sensorError);
    // The pressure box number falls to 0 while in error.
    EXPECT_EQ(fmt::pressureBoxNumber(c.pressure), 0);
}

TEST_F(SensorChecks, ColdClimateHumidityFaults)
{
    // CCPop with an outdoor temperature below -9 °C: the humidity error is still shown in the
    // boxes and formatters, but no log line is written and the window stays closed.
    p->settings.display.CCPop = true;
    digitsOf(Block().digit(G::x8F, 41, 0xE));
    // At -10 the suppression applies, so the line count must stay at the value saved below.
    p->stationLink.cc.outdoorTemp.set(-10, p->units);
    const int lines = int(logLines().size());
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    const CurrentConditions& c = p->stationLink.cc;
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::OutdoorHum), "Error");
    expectError([&](Purpose u) { return fmt::outdoorHumidity(c.outdoorHum, u); }, "humidity");
    EXPECT_TRUE(c.marks[ValueBox::OutdoorHum].sensorError);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::DewPoint), "Error");
    EXPECT_EQ(fmt::chill(c.chill, Purpose::Log), "Error");
    EXPECT_EQ(logLines().size(), lines);
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelSensor));
    // At -9 °C (not below) the line and the window come as usual.
    p->stationLink.cc.outdoorTemp.set(-9, p->units);
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    CheckOutHumSensor(p->station.decoding, p->station.sink);
    EXPECT_EQ(logLines().last(), stamped(" An outside humidity sensor error occurred"));
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelSensor));
}

TEST_F(SensorChecks, SuppressedNoticesStillLog)
{
    // ErrorPop keeps the sensor window closed, but the log line is still written. 700 hPa lies
    // below the accepted range.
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
    // feedWind runs the record's own check. The first faulty record only sets pewgerr, and the
    // gust box keeps the setup block's value.
    feedWind(faulty.windRecord());  // held back by the record's check
    EXPECT_TRUE(p->stationLink.sensors.pewgerr);
    EXPECT_EQ(valueBoxText(p->stationLink, ValueBox::Gust), "18.7 km/h");
    const int lines = int(logLines().size());
    feedWind(faulty.windRecord());  // confirmed: logged
    EXPECT_EQ(logLines().size(), lines + 1);
    // CheckWindSensor2 confirms its own fault, but werrorlog, already set by the record's check,
    // prevents a second log line.
    CheckWindSensor2(p->station.decoding, p->station.sink);
    CheckWindSensor2(p->station.decoding, p->station.sink);
    EXPECT_FALSE(p->stationLink.sensors.sensorsok);
    EXPECT_EQ(logLines().size(), lines + 1);  // not logged again
}

TEST_F(SensorChecks, RainFaultKeepsTheCounterSentence)
{
    // A faulty rain digit in the BF group.
    digitsOf(Block().digit(G::xBF, 25, 8));
    CheckRainSensor(p->station.decoding, p->station.sink);  // the next block confirms it
    // The confirming block also carries counter 1300 and rate 5. The rate turns to "Error" and the
    // peak-rain marks are flagged, while the counter's texts still show 1300.
    feedBlock(Block().digit(G::xBF, 25, 8).rainCounter(1300).rainRate(5).bytes());
    const CurrentConditions& c = p->stationLink.cc;
    expectError([&](Purpose u) { return fmt::rainRate(c.rainRate, u); }, "rain rate");
    EXPECT_TRUE(c.peakRainMarks.sensorError);
    const QString sentence = fmt::rainSince(c.rainCounter, Purpose::Box, p->fields.MonthNames);
    EXPECT_TRUE(sentence.endsWith(" is 1300 mm")) << sentence.toStdString();
    EXPECT_EQ(fmt::rainTotal(c.rainCounter, Purpose::Log), "1300");
}

TEST_F(SensorChecks, AnUnwritableLogEndsTheProgramThroughTheDecodersPolicy)
{
    // Replacing the log file with a directory of the same name makes writing the log fail.
    QFile::remove(file("osrprog.log"));
    ASSERT_TRUE(QDir(home->path()).mkdir("osrprog.log"));
    digitsOf(Block().digit(G::x9F, 3, 0xE));
    // The second faulty reading, carried by the fed block, confirms the fault and so tries to
    // write the log line.
    CheckInTempSensor(p->station.decoding, p->station.sink);  // held back; the block confirms it
    feedBlock(Block().digit(G::x9F, 3, 0xE).bytes());
    // The failed write goes through the decoders' error policy: two beeps, one message box with
    // exactly this text, and HaveError set.
    EXPECT_EQ(sound.beeps, 2);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 75 encountered in 9F group.\r\nOstrel will now exit.");
    EXPECT_TRUE(p->policy().HaveError());
}

}  // namespace
