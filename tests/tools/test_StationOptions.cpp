// The command line of ostrel-sim, read into the simulator's settings.
#include "tools/stationsim/Options.h"

#include <gtest/gtest.h>
#include <functional>

using namespace stationsim;

namespace {

// Checks that the simulator's command line becomes SimOptions. parse registers the options, lets
// QCommandLineParser split the arguments, then hands the parser to readOptions with a fixed
// current time. Good cases check a few fields each after parsing; bad cases must fail with an
// error that names the offending option. kNow carries 640 ms so the defaults case can show that
// the start clock drops milliseconds.
const QDateTime kNow(QDate(2025, 3, 1), QTime(9, 30, 15, 640));

bool parse(const QStringList& args, SimOptions& out, QString* error = nullptr)
{
    QCommandLineParser p;
    addOptions(p);
    // The program name goes first because the parser takes the first argument as the executable;
    // syntax errors such as a missing value come from errorText, value errors from readOptions.
    if (!p.parse(QStringList{"ostrel-sim"} + args)) {
        if (error)
            *error = p.errorText();
        return false;
    }
    return readOptions(p, kNow, out, error);
}

struct GoodCase {
    const char* name;
    QStringList args;
    std::function<void(const SimOptions&)> check;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodOptions : public ::testing::TestWithParam<GoodCase> {};

const GoodCase kGood[] = {
    {"defaults", {}, [](const SimOptions& o) {
         // The milliseconds of kNow are dropped: 09:30:15.640 becomes 09:30:15.
         EXPECT_EQ(o.start.clock, QDateTime(QDate(2025, 3, 1), QTime(9, 30, 15)));
         EXPECT_EQ(o.motion, Motion::Fixed);
         EXPECT_EQ(o.line.blockMs, 10000);
         EXPECT_EQ(o.line.windMs, 5000);
         EXPECT_EQ(o.line.maxBlocks, 0);
         EXPECT_TRUE(o.line.linkPath.isEmpty());
         EXPECT_TRUE(o.faults.sensors.isEmpty());
         EXPECT_FALSE(o.faults.badDate.has_value());
         // A rate of every 0 means the checksum fault never fires.
         EXPECT_EQ(o.faults.badChecksum.every, 0);
     }},
    {"start", {"--start", "2024-10-05 14:03:09"}, [](const SimOptions& o) {
         EXPECT_EQ(o.start.clock, QDateTime(QDate(2024, 10, 5), QTime(14, 3, 9)));
         // Rain-since follows the start clock when --start is given.
         EXPECT_EQ(o.start.rainSince, o.start.clock);
     }},
    {"line", {"--link", "/tmp/x/station", "--block-ms", "200", "--wind-ms", "100", "--count", "4"},
     [](const SimOptions& o) {
         EXPECT_EQ(o.line.linkPath, "/tmp/x/station");
         EXPECT_EQ(o.line.blockMs, 200);
         EXPECT_EQ(o.line.windMs, 100);
         EXPECT_EQ(o.line.maxBlocks, 4);
     }},
    {"device", {"--device", "/dev/ttyS1"}, [](const SimOptions& o) { EXPECT_EQ(o.line.devicePath, "/dev/ttyS1"); }},
    {"walk", {"--walk", "--seed", "99"}, [](const SimOptions& o) {
         EXPECT_EQ(o.motion, Motion::Walk);
         EXPECT_EQ(o.seed, 99u);
     }},
    {"values", {"--temp", "-23.4", "--humidity", "85", "--pressure", "998", "--rain-total", "1234",
                "--rain-rate", "12", "--wind", "10", "--direction", "45", "--low-battery"},
     [](const SimOptions& o) {
         EXPECT_DOUBLE_EQ(o.start.outTemp, -23.4);
         EXPECT_EQ(o.start.outHumidity, 85);
         EXPECT_EQ(o.start.pressure, 998);
         EXPECT_EQ(o.start.rainTotal, 1234);
         EXPECT_EQ(o.start.rainRate, 12);
         EXPECT_DOUBLE_EQ(o.start.avgWind, 10.0);
         // --wind 10 also sets the gust to 13.0, and --direction sets both the average and gust
         // directions.
         EXPECT_DOUBLE_EQ(o.start.gust, 13.0);
         EXPECT_EQ(o.start.avgDir, 45);
         EXPECT_EQ(o.start.gustDir, 45);
         EXPECT_TRUE(o.start.lowBattery);
         // The console's stored extremes and chill follow the chosen values.
         EXPECT_DOUBLE_EQ(o.start.outTempMin.value, -23.4);
         EXPECT_DOUBLE_EQ(o.start.outHumMax.value, 85);
         EXPECT_DOUBLE_EQ(o.start.gustMax.value, 13.0);
         EXPECT_EQ(o.start.windChill, consoleWindChill(-23.4, 10.0));
     }},
    {"transportFaults", {"--fault-checksum-every", "5", "--fault-checksum-group", "2", "--fault-truncate-every", "7",
                         "--fault-garbage-every", "3", "--fault-on", "both"},
     [](const SimOptions& o) {
         EXPECT_EQ(o.faults.badChecksum.every, 5);
         EXPECT_EQ(o.faults.checksumGroup, 2);
         EXPECT_EQ(o.faults.truncate.every, 7);
         EXPECT_EQ(o.faults.garbage.every, 3);
         EXPECT_TRUE(o.faults.onBlocks);
         EXPECT_TRUE(o.faults.onWindRecords);
         // Without --fault-once, each rate keeps hitting every nth record.
         EXPECT_FALSE(o.faults.badChecksum.once);
     }},
    {"once", {"--fault-checksum-every", "5", "--fault-once", "--fault-on", "wind"}, [](const SimOptions& o) {
         EXPECT_TRUE(o.faults.badChecksum.once);
         // --fault-once applies to every rate, including truncate, whose period was not given
         // here.
         EXPECT_TRUE(o.faults.truncate.once);
         // --fault-on wind turns block faults off.
         EXPECT_FALSE(o.faults.onBlocks);
         EXPECT_TRUE(o.faults.onWindRecords);
     }},
    {"sensors", {"--fault-sensor", "rain,wind", "--fault-sensor", "barometer", "--fault-sensor-every", "2"},
     [](const SimOptions& o) {
         // Comma lists and repeated --fault-sensor options combine in the order given.
         EXPECT_EQ(o.faults.sensors, (QList<Sensor>{Sensor::Rain, Sensor::Wind, Sensor::Barometer}));
         EXPECT_EQ(o.faults.sensorRate.every, 2);
     }},
    {"invalidDate", {"--fault-invalid-date"}, [](const SimOptions& o) {
         // The bare flag means DayZero on every block, a period of 1.
         EXPECT_EQ(o.faults.badDate, BadDate::DayZero);
         EXPECT_EQ(o.faults.badDateRate.every, 1);
     }},
    {"invalidDateKind", {"--fault-invalid-date-kind", "month13", "--fault-invalid-date-every", "4"},
     [](const SimOptions& o) {
         EXPECT_EQ(o.faults.badDate, BadDate::Month13);
         EXPECT_EQ(o.faults.badDateRate.every, 4);
     }},
    {"silence", {"--silence-after-s", "2.5", "--silence-for-s", "30", "--silence-repeat"}, [](const SimOptions& o) {
         // Seconds may be fractional and are stored as milliseconds: 2.5 s becomes 2500.
         EXPECT_EQ(o.faults.silenceAfterMs, 2500);
         EXPECT_EQ(o.faults.silenceForMs, 30000);
         EXPECT_TRUE(o.faults.silenceRepeats);
     }},
};

}  // namespace

TEST_P(GoodOptions, AreRead)
{
    SimOptions o;
    QString error;
    ASSERT_TRUE(parse(GetParam().args, o, &error)) << error.toStdString();
    GetParam().check(o);
}

INSTANTIATE_TEST_SUITE_P(StationOptions, GoodOptions, ::testing::ValuesIn(kGood),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers out-of-range values (humidity 120, temperature -80, checksum group 5 when groups run 0 to
// 4), wrong types, the impossible 30 February, unknown names, a zero period, conflicting pairs and
// a missing value; for a pair, naming one option (walk, link) is enough.
TEST(StationOptions, BadValuesAreRefusedWithTheOptionNamed)
{
    const struct {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"--humidity", "120"}, "humidity"},
        {{"--temp", "warm"}, "temp"},
        {{"--temp", "-80"}, "temp"},
        {{"--pressure", "1013.5"}, "pressure"},
        {{"--start", "yesterday"}, "start"},
        {{"--start", "2024-02-30 10:00:00"}, "start"},
        {{"--fault-sensor", "thermometer"}, "fault-sensor"},
        {{"--fault-invalid-date-kind", "day32"}, "fault-invalid-date-kind"},
        {{"--fault-checksum-every", "0"}, "fault-checksum-every"},
        {{"--fault-checksum-group", "5"}, "fault-checksum-group"},
        {{"--fault-on", "all"}, "fault-on"},
        {{"--walk", "--fixed"}, "walk"},
        {{"--link", "a", "--device", "b"}, "link"},
        {{"--block-ms"}, "block-ms"},
    };
    for (const auto& c : cases) {
        SimOptions o;
        QString error;
        EXPECT_FALSE(parse(c.args, o, &error)) << c.args.join(' ').toStdString();
        EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
    }
}
