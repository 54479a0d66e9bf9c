// The faults the simulated console can show, as bytes.
#include "tools/StationDigits.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"

#include <gtest/gtest.h>

using namespace stationsim;

namespace {

// Checks the fault injectors as bytes on blocks and wind records built from one fixed reading.
// markSensor writes a sensor's fault mark, breakDate writes an impossible date, spoilChecksum
// breaks one group's checksum, Rate picks which records a fault hits, FaultPlan decides when the
// line goes silent, and the name lookups read command-line words. failingGroups and changedGroups
// compare a faulted block with a clean copy, so each test can confirm that a fault touches only
// its own group and, except for spoilChecksum, leaves every checksum valid.
const Reading kReading = readingAt(QDateTime(QDate(2024, 10, 5), QTime(14, 3, 9)));

// Counts the five groups whose checksum fails; zero after a fault means the fault rewrote the
// checksum of the group it changed.
int failingGroups(const QByteArray& block)
{
    int n = 0;
    for (Group g : {Group::Time, Group::Temperature, Group::Barometer, Group::Rain, Group::Wind})
        n += checksumOk(groupOf(block, g)) ? 0 : 1;
    return n;
}

// The groups whose bytes differ between two blocks.
QList<Group> changedGroups(const QByteArray& a, const QByteArray& b)
{
    QList<Group> out;
    for (Group g : {Group::Time, Group::Temperature, Group::Barometer, Group::Rain, Group::Wind})
        if (groupOf(a, g) != groupOf(b, g))
            out << g;
    return out;
}

// expected holds the mark's characters at digits for the default reading described below.
struct SensorCase {
    const char* name;
    Sensor sensor;
    Group group;
    std::initializer_list<int> digits;
    const char* expected;
};

void PrintTo(const SensorCase& c, std::ostream* os) { *os << c.name; }

class SensorMark : public ::testing::TestWithParam<SensorCase> {};

// The mark puts E into the units digit of each temperature and the tens digit of each humidity,
// zeroes all four pressure digits, and sets 8 in a status digit for rain and wind.
const SensorCase kSensorCases[] = {
    // Default reading: outdoor 12.0 °C, indoor 21.0 °C, 60 % / 40 %, 1013 hPa.
    {"outdoorTemperature", Sensor::OutdoorTemperature, Group::Temperature, {33}, "E"},
    {"indoorTemperature", Sensor::IndoorTemperature, Group::Temperature, {3}, "E"},
    {"outdoorHumidity", Sensor::OutdoorHumidity, Group::Time, {41}, "E"},
    {"indoorHumidity", Sensor::IndoorHumidity, Group::Time, {17}, "E"},
    {"barometer", Sensor::Barometer, Group::Barometer, {12, 9, 10, 7}, "0000"},
    {"rain", Sensor::Rain, Group::Rain, {25}, "8"},
    {"wind", Sensor::Wind, Group::Wind, {51}, "8"},
};

}  // namespace

TEST_P(SensorMark, SitsInItsDigitWithGoodChecksums)
{
    const SensorCase& c = GetParam();
    const QByteArray clean = makeBlock(kReading);
    QByteArray block = clean;
    markSensor(block, c.sensor);

    EXPECT_EQ(digitsOf(groupOf(block, c.group), c.digits), QString(c.expected));
    // A reader checking checksums accepts the marked block; only the sensor digit shows the fault.
    EXPECT_EQ(failingGroups(block), 0);
    EXPECT_EQ(changedGroups(clean, block), QList<Group>{c.group});
}

TEST_P(SensorMark, OnlyTheWindMarkReachesAWindRecord)
{
    const SensorCase& c = GetParam();
    const QByteArray clean = makeWindRecord(kReading);
    QByteArray record = clean;
    markSensor(record, c.sensor);
    EXPECT_TRUE(checksumOk(record));
    if (c.sensor == Sensor::Wind) {
        EXPECT_EQ(digitsOf(record, c.digits), QString(c.expected));
    } else {
        EXPECT_EQ(record, clean);
    }
}

INSTANTIATE_TEST_SUITE_P(StationFaults, SensorMark, ::testing::ValuesIn(kSensorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StationFaults, WindMarkKeepsTheRangeFlag)
{
    Reading r = kReading;
    r.gustMaxOverRange = true;
    QByteArray record = makeWindRecord(r);
    markSensor(record, Sensor::Wind);
    // The mark adds 8 to digit 51 instead of overwriting it, so with the over-range flag set the
    // digit reads 8 | 2 = 10.
    EXPECT_EQ(digitValue(record, 51), 8 | 2);
}

TEST(StationFaults, InvalidDatesKeepGoodChecksums)
{
    const struct {
        BadDate kind;
        std::initializer_list<int> digits;
        const char* expected;  // day tens, units, month
    } cases[] = {
        {BadDate::DayZero, {9, 10, 12}, "00A"},
        {BadDate::MonthZero, {9, 10, 12}, "050"},
        {BadDate::Month13, {9, 10, 12}, "05D"},
    };
    for (const auto& c : cases) {
        const QByteArray clean = makeBlock(kReading);
        QByteArray block = clean;
        breakDate(block, c.kind);
        EXPECT_EQ(digitsOf(groupOf(block, Group::Time), c.digits), QString(c.expected));
        EXPECT_EQ(failingGroups(block), 0);
        EXPECT_EQ(changedGroups(clean, block), QList<Group>{Group::Time});
        // The time of day is untouched.
        EXPECT_EQ(digitsOf(groupOf(block, Group::Time), {7, 8, 5, 6, 3, 4}), "140309");
    }
}

TEST(StationFaults, SpoiltChecksumFailsExactlyThatGroup)
{
    // The index follows kGroups order, 0 to 4, and exactly that group fails; a wind record has one
    // group, so index 0 spoils the record itself.
    for (int g = 0; g < 5; ++g) {
        QByteArray block = makeBlock(kReading);
        spoilChecksum(block, g);
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(checksumOk(groupOf(block, Group(other))), other != g) << "spoilt " << g << " checked " << other;
    }
    QByteArray wind = makeWindRecord(kReading);
    spoilChecksum(wind, 0);
    EXPECT_FALSE(checksumOk(wind));
}

TEST(StationFaults, RateHitsEveryNthOrOnlyTheFirst)
{
    const struct {
        Rate rate;
        // every 0 never hits; every n hits record numbers that are multiples of n counting from 1;
        // once keeps only the first hit, so Rate{3, true} hits record 3 alone.
        QList<int> hits;  // among records 1..10
    } cases[] = {
        {Rate{}, {}},
        {Rate{1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Rate{3}, {3, 6, 9}},
        {Rate{3, true}, {3}},
        {Rate{1, true}, {1}},
    };
    for (const auto& c : cases) {
        QList<int> hits;
        for (int n = 1; n <= 10; ++n)
            if (c.rate.hits(n))
                hits << n;
        EXPECT_EQ(hits, c.hits) << "every " << c.rate.every << " once " << c.rate.once;
    }
}

TEST(StationFaults, SilenceOnceOrRepeating)
{
    FaultPlan once;
    once.silenceAfterMs = 2000;
    once.silenceForMs = 3000;
    FaultPlan repeating = once;
    repeating.silenceRepeats = true;
    // Silence starts silenceAfterMs in and lasts silenceForMs, end exclusive: once covers 2000 to
    // 4999; repeating restarts every 2000 + 3000 = 5000 ms, so 7000 to 9999 is silent again and
    // 10000 is not.
    const struct {
        qint64 ms;
        bool once, repeating;
    } cases[] = {
        {0, false, false},    {1999, false, false}, {2000, true, true},  {4999, true, true},
        {5000, false, false}, {6999, false, false}, {7000, false, true}, {9999, false, true},
        {10000, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(once.silentAt(c.ms), c.once) << c.ms;
        EXPECT_EQ(repeating.silentAt(c.ms), c.repeating) << c.ms;
    }
    // A default plan is never silent, however late.
    EXPECT_FALSE(FaultPlan{}.silentAt(123456));
}

TEST(StationFaults, NamesOnTheCommandLine)
{
    EXPECT_EQ(sensorFromName("outdoor-temperature"), Sensor::OutdoorTemperature);
    // Names are trimmed and matched regardless of case, and every name sensorNames lists maps back
    // to a sensor.
    EXPECT_EQ(sensorFromName(" Wind "), Sensor::Wind);
    EXPECT_EQ(sensorFromName("thermometer"), std::nullopt);
    for (const QString& name : sensorNames())
        EXPECT_TRUE(sensorFromName(name).has_value()) << name.toStdString();
    EXPECT_EQ(badDateFromName("month13"), BadDate::Month13);
    EXPECT_EQ(badDateFromName("day32"), std::nullopt);
}
