// ostrelUI.txt and the APRS packet.
#include "PublishWorld.h"

#include "publish/UiWeather.h"
#include "formatting/ReadingFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace publish;

namespace {

// The temperature field is Fahrenheit with the fraction floored, not rounded: 37 °C is 98.6 °F and
// gives t098, and -17.8 °C is -0.04 °F and gives t-01. Negative values use the minus sign as one
// of the three characters.
TEST(AprsFields, WeatherFieldsOfTheCompactNotation)
{
    const std::pair<double, const char*> temps[] = {
        {-3.2, "t026"}, {-20.5, "t-05"}, {-26.1, "t-15"}, {22.5, "t072"}, {40.6, "t105"},
        {0.0, "t032"},  {-17.8, "t-01"}, {-17.7, "t000"}, {37.0, "t098"}, {-40.0, "t-40"},
    };
    for (const auto& [celsius, field] : temps)
        EXPECT_EQ(fmt::aprsTemperature(celsius), field) << celsius;

    // Rain since midnight is in hundredths of an inch, rounded and then held between 0 and 999:
    // 253.7 mm is 998.8 and gives P999, 253.6 mm gives P998, and -1 gives P000.
    const std::pair<double, const char*> rains[] = {
        {0, "P000"}, {0.3, "P001"}, {25.4, "P100"}, {254, "P999"}, {253.9, "P999"}, {253.8, "P999"},
        {253.7, "P999"}, {253.6, "P998"}, {500, "P999"}, {-1, "P000"},
    };
    for (const auto& [mm, field] : rains)
        EXPECT_EQ(fmt::aprsRainSinceMidnight(mm), field) << mm;

    // Pressure is written as five digits in tenths of a hectopascal; a humidity of 100 is written
    // as h00.
    EXPECT_EQ(fmt::aprsPressure(998), "b09980");
    EXPECT_EQ(fmt::aprsPressure(998.0), "b09980");
    EXPECT_EQ(fmt::aprsPressure(1013), "b10130");
    EXPECT_EQ(fmt::aprsHumidity(7), "h07");
    EXPECT_EQ(fmt::aprsHumidity(97), "h97");
    EXPECT_EQ(fmt::aprsHumidity(100), "h00");
    // Wind is written as three digits in whole mph with the fraction dropped: 3.1 m/s is about 6.9
    // mph and gives 006.
    EXPECT_EQ(fmt::aprsWind(3.1), "006");
    EXPECT_EQ(fmt::aprsWind(0.0), "000");
    EXPECT_EQ(fmt::aprsWind(44.8), "100");
}

TEST(AprsFields, PositionCarriesRoundedMinutesIntoTheDegrees)
{
    const struct {
        const char* lat;
        const char* lon;
        const char* aprsLat;
        const char* aprsLon;
    } places[] = {
        {"51.5083", "-0.1275", "5130.50N", "00007.65W"},
        {"-33.8688", "151.2093", "3352.13S", "15112.56E"},
        {"10.99999", "-179.99999", "1100.00N", "18000.00W"},
        {"0", "0", "0000.00N", "00000.00E"},
        {"51,5", "7,25", "5130.00N", "00715.00E"},
    };
    // Minutes are rounded to two decimals and a carry moves into the degrees: 10.99999 gives
    // 59.9994 minutes, which rounds to 60.00 and becomes 1100.00N. A decimal comma is accepted, as
    // in "51,5".
    for (const auto& p : places) {
        QString lat = "kept", lon = "kept";
        ASSERT_TRUE(MakeAPRSPosition({p.lat, p.lon}, lat, lon)) << p.lat;
        EXPECT_EQ(lat, p.aprsLat) << p.lat;
        EXPECT_EQ(lon, p.aprsLon) << p.lon;
    }
    // An unknown (999) or out-of-range coordinate makes the call return false and leaves both
    // output strings untouched.
    for (const auto& [lat, lon] : {std::pair{"999", "0"}, std::pair{"0", "999"}, std::pair{"91", "0"},
                                   std::pair{"0", "-181"}}) {
        QString a = "kept", b = "kept";
        EXPECT_FALSE(MakeAPRSPosition({lat, lon}, a, b)) << lat << " " << lon;
        EXPECT_EQ(a, "kept");
        EXPECT_EQ(b, "kept");
    }
}

TEST(AprsFields, TimeStampIsDayHoursMinutesInUtc)
{
    TimeZoneScope tz("America/New_York");
    // The stamp is day, hour and minute in UTC with the seconds dropped: 21:05 on 13 December in
    // New York is 02:05 UTC on the 14th, giving "140205z".
    EXPECT_EQ(aprsTimeStamp(QDateTime(QDate(2026, 12, 13), QTime(21, 5, 9))), "140205z");
    EXPECT_EQ(aprsTimeStamp(QDateTime(QDate(2026, 7, 1), QTime(9, 30))), "011330z");
}

// Each sensor check appends its name to calls, so the tests can see which checks ran and in what
// order.
class UiWeather : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        checks.CheckWindSensor = [this] { calls << "wind"; };
        checks.CheckWindSensor2 = [this] { calls << "wind2"; };
        checks.CheckOutTempSensor = [this] { calls << "temp"; };
        checks.CheckOutHumSensor = [this] { calls << "hum"; };
        checks.CheckBaroSensor = [this] { calls << "baro"; };
    }

    UiWeatherResult run(bool started = true)
    {
        // genuiview gets the temporary folder, the fixture's clock and computer time, the check
        // callbacks and a logger that collects lines into logged.
        return genuiview(UiWeatherRun{dir.path(), started, world.decoded, world.clock, world.sensors, checks,
                                      world.graph.rainslm, world.ring.hour, world.settings.location,
                                      world.settings.internet.weathernet.APRSuser, computerNow, world.state.ui,
                                      policy, [this](const QString& l) { logged << l; },
                                      world.settings.internet.weathernet.APRSactive});
    }

    QByteArray read(const QString& name) const
    {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    PublishLocale locale;
    TimeZoneScope tz{"Europe/London"};
    QTemporaryDir dir;
    PublishWorld world;
    SensorCheckCalls checks;
    QStringList calls;
    QStringList logged;
    QDateTime computerNow{QDate(2026, 12, 13), QTime(18, 5, 40)};
    // The policy has already met a first error before any run.
    ErrorPolicyHost policy = [] {
        ErrorPolicyHost h;
        h.firstErrorMet();  // a first error met before the run
        return h;
    }();
};

TEST_F(UiWeather, FilesOfAGoodReading)
{
    EXPECT_EQ(run(), UiWeatherResult::Written);
    // On a good reading all five checks run, in the order wind, wind2, temp, baro, hum.
    EXPECT_EQ(calls, QStringList({"wind", "wind2", "temp", "baro", "hum"}));
    expectGolden("ostrelUI-good.txt", read("ostrelUI.txt"));
    expectGolden("APRS-good.txt", read("APRS.txt"));
    EXPECT_EQ(read("APRS.txt"),
              "CW0001>APRS,TCPXX*,qAX,CW0001:@131805z5130.50N/00007.65W_220/006g012t054r002P013b10130h87OTL\r\n");
    // After a good run the policy reports no duplicate error, and nothing is logged.
    EXPECT_FALSE(policy.DuplicateError());
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(UiWeather, SensorErrorsLeaveTheirFieldsOut)
{
    // The humidity of 100 would be h00, but it is left out along with the other fields whose
    // sensors are in error; the wind fields become dots.
    world.sensorErrors();
    world.decoded.outdoorRH = 100;
    EXPECT_EQ(run(), UiWeatherResult::Written);
    // Sensors already in error are not checked again.
    EXPECT_EQ(calls, QStringList({"baro"}));
    expectGolden("ostrelUI-errors.txt", read("ostrelUI.txt"));
    expectGolden("APRS-errors.txt", read("APRS.txt"));
    EXPECT_TRUE(read("ostrelUI.txt").endsWith("\r\n.../...g...r002P013b10130OTL\r\n"));

    // A check that finds its sensor failing takes the field out too.
    world.fill(PublishWorld::Units::Metric);
    world.sensors = SensorStatus{};
    world.decoded.outdoorRH = 100;
    // Each check sets sensorsok for its own sensor.
    checks.CheckBaroSensor = [this] { world.sensors.pebarerr = true; };
    checks.CheckWindSensor2 = [this] { world.sensors.sensorsok = false; };
    checks.CheckOutTempSensor = [this] { world.sensors.sensorsok = true; };
    run();
    EXPECT_EQ(world.state.ui.uiwxdata, ".../...g...t054r002P013h00OTL");
    EXPECT_TRUE(read("APRS.txt").endsWith("_.../...g...t054r002P013h00OTL\r\n"));
}

TEST_F(UiWeather, NoLocationWritesNoPacketAndLogsOnce)
{
    world.settings.internet.weathernet.APRSactive = true;
    // With the location removed, both runs return NoLocation and empty APRS.txt, while
    // ostrelUI.txt is still written. Only one line is logged for the two runs.
    ASSERT_EQ(run(), UiWeatherResult::Written);
    world.settings.location.Latitude = "999";
    EXPECT_EQ(run(), UiWeatherResult::NoLocation);
    EXPECT_EQ(run(), UiWeatherResult::NoLocation);
    EXPECT_EQ(read("APRS.txt"), "");
    EXPECT_TRUE(read("ostrelUI.txt").startsWith("Dec 13 2026 18:05\r\n"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(" APRS packet not written"));
    EXPECT_EQ(world.state.ui.uiLatitude, "5130.50N");  // the last position is kept
    world.settings.location.Latitude = "51.5083";
    EXPECT_EQ(run(), UiWeatherResult::Written);
    // After a Written run in between, a second loss of the location logs again.
    world.settings.location.Longitude = "999";
    run();
    EXPECT_EQ(logged.size(), 2);
}

// A station that sends no APRS packets is not told that it cannot make one;
// the line comes once the uploads are switched on.
TEST_F(UiWeather, NoLocationIsToldOnlyWhenAprsUploadsAreOn)
{
    world.settings.location.Latitude = "999";
    // With APRS uploads off, a missing location logs nothing. The first run after they are
    // switched on gives the line.
    world.settings.internet.weathernet.APRSactive = false;
    EXPECT_EQ(run(), UiWeatherResult::NoLocation);
    EXPECT_EQ(run(), UiWeatherResult::NoLocation);
    EXPECT_TRUE(logged.isEmpty());
    EXPECT_EQ(read("APRS.txt"), "");
    world.settings.internet.weathernet.APRSactive = true;
    EXPECT_EQ(run(), UiWeatherResult::NoLocation);
    EXPECT_EQ(logged, QStringList{" APRS packet not written: no station location is set"});
}

TEST_F(UiWeather, HeldSummaryFileKeepsBothFiles)
{
    ASSERT_EQ(run(), UiWeatherResult::Written);
    const QByteArray ui = read("ostrelUI.txt"), aprs = read("APRS.txt");
    world.decoded.outdoorC = 30.0;
    const int fd = ::open(QFile::encodeName(dir.filePath("ostrelUI.txt")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::flock(fd, LOCK_EX);
    EXPECT_EQ(run(), UiWeatherResult::InUse);
    ::close(fd);
    EXPECT_EQ(read("ostrelUI.txt"), ui);
    EXPECT_EQ(read("APRS.txt"), aprs);
}

TEST_F(UiWeather, NothingBeforeStartUp)
{
    // Before start-up no check runs and no file is written.
    EXPECT_EQ(run(false), UiWeatherResult::NotStarted);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(read("ostrelUI.txt"), "<missing>");
}

}  // namespace
