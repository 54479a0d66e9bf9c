/*
 * Builds a fixed picture of a station for publishing tests: decoded readings, current conditions,
 * today's and yesterday's extremes, rain, sun times and settings, each given in the metric or the
 * imperial set of units. sensorErrors then marks outdoor sensors as failed on top of a filled
 * world. TimeZoneScope sets the TZ variable for the span of a scope, and testData and expectGolden
 * read and compare files kept under the source tree.
 */
#include "PublishWorld.h"
#include "support/StationClockAt.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// The degree sign, used for temperature and wind direction units.
const QString deg = QStringLiteral("\u00B0");

}  // namespace

// Station values are the same in both sets; the units, corrections and values already converted
// for display change with u.
void PublishWorld::fill(Units u)
{
    const bool metric = u == Units::Metric;
    // Pins the station clock to one moment, so pages built from it come out the same on every run.
    testclock::at(clock, QDateTime(QDate(2026, 12, 13), QTime(18, 5, 9)));

    decoded.avgMS = 3.1;
    decoded.gustMS = 5.4;
    decoded.avgDeg = decoded.gustDeg = 220;
    // Each digit pair holds the same reading written in hex digits with its digit count, as 87
    // beside {0x87, 2}.
    decoded.avgDegDigits = {0x220, 3};
    decoded.outdoorC = 12.3;
    decoded.pressureHPa = 1013;
    decoded.outdoorRH = 87;
    decoded.outdoorRHDigits = {0x87, 2};
    decoded.rainTotalMM = 123;
    decoded.rainTotalDigits = {0x0123, 4};

    units.temp = metric ? TempUnit::C : TempUnit::F;
    units.rain = metric ? RainUnit::mm : RainUnit::in;
    units.wind = metric ? WindUnit::kph : WindUnit::knots;
    units.pressure = metric ? PressureUnit::hpa : PressureUnit::inhg;
    units.tmidnight = "False";
    units.tnineam = "True";
    units.tunit = metric ? QStringLiteral(" ") + deg + "C" : QStringLiteral(" ") + deg + "F";
    units.wunit = metric ? "km/h" : "KT";
    // For metric, 3.6 turns m/s into km/h; the corrections for pressure and rain are 1 in metric.
    units.wcorr = metric ? 3.6 : 1.96936;
    units.bunit = metric ? "hPa" : "In.Hg";
    units.bcorr = metric ? 1 : 0.029528750668088;
    units.runit = metric ? "mm" : "In.";
    units.rcorr = metric ? 1 : 0.0393700787401575;
    // Only the two month names these values use are set, March for the rain counter's sinceMonth
    // and December for the clock.
    months[3] = QStringLiteral("March");
    months[12] = QStringLiteral("December");

    // Current readings, in station units as the decoders leave them.
    cc.outdoorTemp.set(12.3, units);
    cc.indoorTemp.set(21.5, units);
    cc.outdoorHum.set(87, units);
    cc.outdoorHum.digits = {0x87, 2};
    cc.indoorHum.set(45, units);
    cc.indoorHum.digits = {0x45, 2};
    // The heat index shows only in the imperial set (a warm day there).
    if (metric) {
        cc.heatIndex.show(qty::State::NotAvailable);
    } else {
        cc.heatIndex.set(27.3, units);
        cc.heatIndex.fahrenheit = 81.17;
    }
    cc.dewPoint.set(10.2, units);
    cc.chill.set(-2.5, units);
    cc.pressure.set(1013, units);
    cc.pressureTrend.set(2, units);
    cc.forecast = {4, qty::Outlook::PartlyCloudy};
    cc.rainRate.set(1.5, units);
    cc.rainCounter.set(123.4, units);
    cc.rainCounter.sinceHour = {0x08, 2};
    cc.rainCounter.sinceMinute = {0x30, 2};
    cc.rainCounter.sinceDay = {0x07, 2};
    cc.rainCounter.sinceMonth = 3;
    cc.rawpeakgust = 6.2;
    // The peak gust in page units: 5.4 m/s × 3.6 is 19.44, shown as 19.4; × 1.96936 is 10.63,
    // shown as 10.6.
    cc.webpeakgust = metric ? 19.4 : 10.6;
    cc.gust.set(5.4, units);
    cc.gust.peak = cc.gust.pagePeak = metric ? 19.4 : 10.6;
    cc.averageWind.set(3.1, units);
    cc.averageDirection.set(220, units);
    cc.averageDirection.sector = 5;  // SW
    cc.gustDirection.set(225, units);
    cc.gustDirection.sector = 5;
    cc.gustDirection.digits = {0x225, 3};
    cc.wetBulb.set(11.1, units);
    cc.wetBulb.outdoorC = 12.3;
    cc.wetBulb.dewC = 10.2;
    cc.stationHigh.set(14.1, units);
    // Each time is hour and minute digits, then a two-digit day and the month number.
    cc.stationHigh.when = {{0x13, 2}, {0x42, 2}, {0x13, 2}, 12};
    cc.stationLow.set(-3.0, units);
    cc.stationLow.when = {{0x06, 2}, {0x10, 2}, {0x13, 2}, 12};
    cc.stationHumidity.shown = true;
    cc.stationHumidity.high = {0x98, 2};
    cc.stationHumidity.low = {0x31, 2};
    cc.stationHumidity.highWhen = {{0x05, 2}, {0x12, 2}, {0x13, 2}, 12};
    cc.stationHumidity.lowWhen = {{0x13, 2}, {0x40, 2}, {0x13, 2}, 12};
    cc.stationGust.set(15.2, units);
    cc.stationGust.direction = {0x270, 3};
    cc.stationGust.when = {{0x11, 2}, {0x02, 2}, {0x13, 2}, 12};

    ring.hour.shown.set(0.5, units);
    ring.hour.sum = 0.5f;

    // Today's and yesterday's extremes, in station units; each box shows
    // its extreme in this set's units, yesterday's none.
    using records::Box;
    // Writes the value and its time into the given ext fields and sets the matching box of today's
    // extremes in this set's units; only the gust box also takes the direction.
    auto extreme = [&](Box b, double& value, QString& time, double v, const char* at) {
        value = v;
        time = QString::fromLatin1(at);
        ext.today.set(b, v, time, units, b == Box::GustMax ? ext.maxwindir : QString());
    };
    ext.maxwindir = QStringLiteral("270") + deg;
    extreme(Box::TempMax, ext.maxtemp, ext.maxtemptime, 14.1, "13:42");
    extreme(Box::TempMin, ext.mintemp, ext.mintemptime, -5.5, "06:10");
    extreme(Box::HumMax, ext.maxhum, ext.maxhumtime, 98, "05:12");
    extreme(Box::HumMin, ext.minhum, ext.minhumtime, 61, "13:40");
    extreme(Box::GustMax, ext.maxwind, ext.maxwindtime, 10, "11:02");
    extreme(Box::BarMax, ext.maxbar, ext.maxbartime, 1021, "00:10");
    extreme(Box::BarMin, ext.minbar, ext.minbartime, 985, "17:55");
    extreme(Box::RainMax, ext.maxrain, ext.maxraintime, 12.7, "09:31");
    extreme(Box::DewMax, ext.maxdew, ext.maxdewtime, 10.9, "14:10");
    extreme(Box::DewMin, ext.mindew, ext.mindewtime, -6.1, "06:02");
    extreme(Box::ChillMin, ext.minwc, ext.minwctime, -9.8, "06:12");
    extreme(Box::InMax, ext.maxintemp, ext.maxintemptime, 22.4, "15:00");
    extreme(Box::InMin, ext.minintemp, ext.minintemptime, 19.8, "04:30");
    // HiMax has no valid data today, matching hiMax left empty in ext.taken below.
    ext.today[Box::HiMax].shows = qty::Shows::NoValidData;  // no heat index today
    ext.raintoday = 2.5;
    ext.today.set(Box::Rain, 2.5, {}, units);
    // Taken after the rain box is set, so it holds today's rain of 2.5.
    ext.rainTodayTaken = ext.today[Box::Rain];
    // Yesterday starts with no data in every box; rain is then zero, and the two humidity boxes
    // show no valid data instead.
    ext.yesterday.showAll(qty::Shows::NoDataAvailable);
    ext.yesterday.set(Box::Rain, 0, {}, units);
    ext.yesterday[Box::HumMax].shows = ext.yesterday[Box::HumMin].shows = qty::Shows::NoValidData;
    // Designated initializers must follow the member order of the type.
    ext.taken = {.tempMax = 14.1, .tempMin = -5.5, .inMax = 22.4, .inMin = 19.8, .dewMax = 10.9, .dewMin = -6.1,
                 .chillMin = -9.8, .hiMax = std::nullopt, .windMax = 10, .barMax = 1021, .barMin = 985,
                 .rainRateMax = 12.7};

    // The same 2.5 mm in inches: 2.5 × 0.03937 is 0.098, shown as 0.1.
    rain.LastRain = metric ? 2.5 : 0.1;
    rain.DaySinceRain = 0;

    // 7 × 3.6 is 25.2 km/h; 7 × 1.96936 is 13.79, shown as 13.8 knots.
    graph.gustOfLastHour.set(metric ? 25.2 : 13.8, units);  // 7 m/s, in the unit shown
    graph.rainslm = 3.3;
    sun.websunrise = " was at 08:01";
    sun.websunset = " was at 15:53";
    sun.twebsunrise = " will be at 08:02";
    sun.twebsunset = " will be at 15:53";
    sun.numwebsunrise = "08:01";
    sun.numwebsunset = "15:53";
    sun.numtwebsunrise = "08:02";
    sun.numtwebsunset = "15:53";
    sun.webtwstart = " started at 07:20";
    sun.webtwend = " will end at 16:34";
    sun.nwebtwstart = "07:20:11";
    sun.nwebtwend = "16:34:02";
    sun.websolarnoon = "11:57";
    sun.webvislight = "9 hours 14 minutes";
    sun.webdaylength = "7 hours 52 minutes";

    settings.location.Latitude = "51.5083";
    settings.location.Longitude = "-0.1275";
    settings.comments.WebComment = "Station on the roof";
    settings.internet.mail.MailTitle = "Weather at the coast";
    settings.internet.ftp.FTPRemoteFile = "index.html";
    settings.internet.ftp.FTPHours = "0";
    settings.internet.ftp.FTPMins = "10";
    settings.internet.weathernet.APRSuser = "CW0001";

    state.cotime = "9.00 am";
    upload.FTPMinutes = 10;
}

// Meant to run after fill: it sets the error flags on top of the filled readings and leaves their
// values as they are.
void PublishWorld::sensorErrors()
{
    sensors.pewgerr = true;
    sensors.peoterr = true;
    sensors.peoherr = true;
    cc.outdoorTemp.error = cc.outdoorHum.error = cc.gust.error = cc.averageWind.error = true;
}

// Keeps the old TZ value and whether it was set at all, then calls tzset so C time functions use
// the new zone.
TimeZoneScope::TimeZoneScope(const char* tz) : saved_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", tz);
    tzset();
}

// Restores TZ, or removes it if it was not set before, and calls tzset again so later code sees
// the old zone.
TimeZoneScope::~TimeZoneScope()
{
    if (had_)
        qputenv("TZ", saved_);
    else
        qunsetenv("TZ");
    tzset();
}

namespace {

// The build must define OSTREL_SOURCE_DIR as a string literal, since it is joined to the literal
// beside it at compile time.
QString dataPath(const QString& name)
{
    return QStringLiteral(OSTREL_SOURCE_DIR "/tests/publish/data/") + name;
}

}  // namespace

// A file that fails to open is recorded as a test failure and gives back an empty array.
QByteArray testData(const QString& name)
{
    QFile f(dataPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// With OSTREL_UPDATE_GOLDEN set, the output overwrites the golden file and nothing is compared, so
// such a run always passes this check.
void expectGolden(const QString& name, const QByteArray& actual)
{
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QFile f(dataPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray expected = testData(name);
    EXPECT_EQ(actual, expected) << "golden file " << name.toStdString()
                                << " differs; OSTREL_UPDATE_GOLDEN=1 rewrites it";
}
