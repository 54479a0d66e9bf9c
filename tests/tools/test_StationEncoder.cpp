// Each value of a reading lands in the digits the console uses for it.
#include "tools/StationDigits.h"
#include "tools/stationsim/Encoder.h"

#include <gtest/gtest.h>
#include <functional>

using namespace stationsim;

namespace {

// Checks where the encoder places each value of a reading. Each case changes one or two fields of
// a reading taken at noon on 15 June, builds a full block, cuts out one group and reads its listed
// digit positions in order; the group's checksum must still pass, and wind cases must give the
// same digits in a standalone wind record. ExampleBytes pins raw byte values to show how digits
// pack into bytes, and SameReadingSameBytes shows the block depends on the reading alone. at
// builds a 2024 local time with seconds defaulting to zero.
QDateTime at(int month, int day, int h, int m, int s = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(h, m, s));
}

// One table row: set edits the base reading, digits lists positions inside group in reading order,
// and expected holds one hex character per listed position.
struct DigitCase {
    const char* name;
    std::function<void(Reading&)> set;
    Group group;
    std::initializer_list<int> digits;
    const char* expected;  // the listed digits' characters, in order
};

// gtest prints parameters through PrintTo; printing only the name keeps failure messages readable
// instead of dumping the std::function.
void PrintTo(const DigitCase& c, std::ostream* os) { *os << c.name; }

class Digits : public ::testing::TestWithParam<DigitCase> {};

// Digits are listed in reading order, not byte order: the clock row's 7, 8, 5, 6, 3, 4, 9, 10, 12
// spell 14 03 09, day 05, month A. Some rows show console rules: humidity 100 shows as 97 with
// digit 65 set to 1, while a real 97 leaves it 0; a negative temperature adds 8 to the tens digit,
// so -23.4 gives A (8 + 2) and -0.4 gives 8; a chill of -7 puts 2 in digit 43.
const DigitCase kCases[] = {
    // Clock: HH MM SS from bytes 3, 2, 1; day; the month is one hex digit.
    {"clock", [](Reading& r) { r.clock = at(10, 5, 14, 3, 9); }, Group::Time,
     {7, 8, 5, 6, 3, 4, 9, 10, 12}, "14030905A"},
    {"clockDecember", [](Reading& r) { r.clock = at(12, 31, 23, 59, 58); }, Group::Time,
     {7, 8, 5, 6, 3, 4, 9, 10, 12}, "23595831C"},
    {"clockJanuary", [](Reading& r) { r.clock = at(1, 1, 0, 0, 0); }, Group::Time,
     {7, 8, 5, 6, 3, 4, 9, 10, 12}, "000000011"},

    {"humidity", [](Reading& r) { r.outHumidity = 45; r.inHumidity = 38; }, Group::Time,
     {41, 42, 17, 18, 65}, "45380"},
    {"humidityFullScale", [](Reading& r) { r.outHumidity = 100; }, Group::Time, {41, 42, 65}, "971"},
    {"humidity97NotFullScale", [](Reading& r) { r.outHumidity = 97; }, Group::Time, {41, 42, 65}, "970"},
    {"storedHumidityHigh", [](Reading& r) { r.outHumMax = {85, at(12, 12, 14, 32)}; }, Group::Time,
     {43, 44, 47, 48, 45, 46, 49, 50, 52, 66}, "85143212C0"},
    {"storedHumidityFullScale", [](Reading& r) { r.outHumMax = {99, at(3, 1, 1, 2)}; }, Group::Time,
     {43, 44, 66}, "978"},
    {"storedHumidityLow", [](Reading& r) { r.outHumMin = {23, at(1, 3, 6, 5)}; }, Group::Time,
     {54, 51, 58, 55, 56, 53, 60, 57, 59}, "230605031"},

    // Temperatures: sign (bit 3) and tens share one digit, then units, tenths.
    {"outdoorNegative", [](Reading& r) { r.outTemp = -23.4; }, Group::Temperature, {36, 33, 34}, "A34"},
    {"outdoorPositive", [](Reading& r) { r.outTemp = 21.5; }, Group::Temperature, {36, 33, 34}, "215"},
    {"outdoorSmallNegative", [](Reading& r) { r.outTemp = -0.4; }, Group::Temperature, {36, 33, 34}, "804"},
    {"outdoorZero", [](Reading& r) { r.outTemp = 0.0; }, Group::Temperature, {36, 33, 34}, "000"},
    {"outdoorTop", [](Reading& r) { r.outTemp = 79.9; }, Group::Temperature, {36, 33, 34}, "799"},
    {"indoorNegative", [](Reading& r) { r.inTemp = -12.5; }, Group::Temperature, {6, 3, 4}, "925"},
    {"indoorPositive", [](Reading& r) { r.inTemp = 21.0; }, Group::Temperature, {6, 3, 4}, "210"},
    {"storedTempHigh", [](Reading& r) { r.outTempMax = {25.3, at(12, 12, 14, 32)}; }, Group::Temperature,
     {37, 38, 35, 41, 42, 39, 40, 43, 44, 46}, "253143212C"},
    {"storedTempLow", [](Reading& r) { r.outTempMin = {-7.1, at(1, 3, 6, 5)}; }, Group::Temperature,
     {47, 48, 45, 51, 52, 49, 50, 53, 54, 56}, "8710605031"},

    // Pressure: thousands, hundreds, tens, units; then trend and forecast.
    {"pressure", [](Reading& r) { r.pressure = 1013; }, Group::Barometer, {12, 9, 10, 7, 8}, "10130"},
    {"pressureBelow1000", [](Reading& r) { r.pressure = 998; }, Group::Barometer, {12, 9, 10, 7}, "0998"},
    {"trendAndForecast", [](Reading& r) { r.trend = 4; r.forecast = 8; }, Group::Barometer, {13, 14}, "48"},
    {"rising", [](Reading& r) { r.trend = 1; r.forecast = 1; }, Group::Barometer, {13, 14}, "11"},

    // Rain: rate hundreds, tens, units; counter thousands, hundreds, tens, units.
    {"rainCounter", [](Reading& r) { r.rainTotal = 1234; }, Group::Rain, {13, 14, 11, 12}, "1234"},
    {"rainRate", [](Reading& r) { r.rainRate = 123; }, Group::Rain, {6, 3, 4}, "123"},
    {"rainRateSmall", [](Reading& r) { r.rainRate = 12; }, Group::Rain, {6, 3, 4}, "012"},
    {"rainSince", [](Reading& r) { r.rainSince = at(3, 7, 8, 30); }, Group::Rain,
     {17, 18, 15, 16, 19, 20, 22}, "0830073"},

    // Wind: speed tens, units, tenths; direction hundreds, tens, units.
    {"gust", [](Reading& r) { r.gust = 12.3; r.gustDir = 45; }, Group::Wind, {6, 3, 4, 7, 8, 5}, "123045"},
    {"gustTens", [](Reading& r) { r.gust = 25.7; r.gustDir = 359; }, Group::Wind, {6, 3, 4, 7, 8, 5}, "257359"},
    {"average", [](Reading& r) { r.avgWind = 7.5; r.avgDir = 350; }, Group::Wind,
     {12, 9, 10, 13, 14, 11}, "075350"},
    {"averageTens", [](Reading& r) { r.avgWind = 31.0; r.avgDir = 0; }, Group::Wind,
     {12, 9, 10, 13, 14, 11}, "310000"},
    {"storedGust", [](Reading& r) { r.gustMax = {12.3, at(3, 7, 14, 5)}; r.gustMaxDir = 270; }, Group::Wind,
     {18, 15, 16, 19, 20, 17, 23, 24, 21, 22, 25, 26, 28}, "1232701405073"},
    {"chillNegative", [](Reading& r) { r.windChill = -7; }, Group::Wind, {33, 34, 43}, "072"},
    {"chillPositive", [](Reading& r) { r.windChill = 15; }, Group::Wind, {33, 34, 43}, "150"},
    {"lowBattery", [](Reading& r) { r.lowBattery = true; }, Group::Wind, {47}, "8"},
    {"gustOverRange", [](Reading& r) { r.gustMaxOverRange = true; }, Group::Wind, {51}, "2"},
    {"statusClear", [](Reading&) {}, Group::Wind, {47, 51}, "00"},
    {"rainStatusClear", [](Reading&) {}, Group::Rain, {25}, "0"},
};

}  // namespace

TEST_P(Digits, LandWhereTheConsolePutsThem)
{
    const DigitCase& c = GetParam();
    // A common base reading, so only the field the case sets differs between rows.
    Reading r = readingAt(at(6, 15, 12, 0));
    c.set(r);
    const QByteArray block = makeBlock(r);
    const QByteArray group = groupOf(block, c.group);
    EXPECT_EQ(digitsOf(group, c.digits), QString(c.expected));
    // The checksum must still hold after the change, so the group has to be checksummed over its
    // final bytes.
    EXPECT_TRUE(checksumOk(group));
    // A wind record is the block's wind group on its own, so the same digit positions apply to it
    // unchanged.
    if (c.group == Group::Wind) {
        EXPECT_EQ(digitsOf(makeWindRecord(r), c.digits), QString(c.expected));
    }
}

// Test names come from the case names, so a failure reads as
// StationEncoder/Digits.LandWhereTheConsolePutsThem/clock.
INSTANTIATE_TEST_SUITE_P(StationEncoder, Digits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The byte values of the examples, as they come off the wire.
TEST(StationEncoder, ExampleBytes)
{
    Reading r = readingAt(at(10, 5, 14, 3, 9));
    r.outTemp = -23.4;
    // The stored maximum is pinned so its digits do not come from the base reading.
    r.outTempMax = {12.0, r.clock};
    r.pressure = 1013;
    r.rainTotal = 1234;
    const QByteArray block = makeBlock(r);
    const QByteArray t = groupOf(block, Group::Temperature);
    // Byte i holds digit 2i+1 in its high nibble and digit 2i+2 in its low one: -23.4 fills digits
    // 33, 34 with 3, 4 as 0x34, then digits 35, 36 with 0, A as 0x0A.
    EXPECT_EQ(quint8(t[16]), 0x34);
    EXPECT_EQ(quint8(t[17]), 0x0A);
    const QByteArray b = groupOf(block, Group::Barometer);
    // 1013 as units 3 in digit 7 (0x30), tens 1 and hundreds 0 in digits 9, 10 (0x01), thousands 1
    // in digit 12, the low nibble of byte 5.
    EXPECT_EQ(quint8(b[3]), 0x30);
    EXPECT_EQ(quint8(b[4]), 0x01);
    EXPECT_EQ(quint8(b[5]) & 0x0F, 0x01);
    const QByteArray rain = groupOf(block, Group::Rain);
    // The rain counter 1234 packs the same way: 0x34 holds tens and units, 0x12 thousands and
    // hundreds.
    EXPECT_EQ(quint8(rain[5]), 0x34);
    EXPECT_EQ(quint8(rain[6]), 0x12);
    // October's month digit A sits in the low nibble of time byte 5, digit 12.
    EXPECT_EQ(quint8(groupOf(block, Group::Time)[5]) & 0x0F, 0x0A);
}

TEST(StationEncoder, SameReadingSameBytes)
{
    const Reading r = readingAt(at(10, 5, 14, 3, 9));
    // The block is a function of the reading alone; a one-second step must change at least the
    // seconds digits.
    EXPECT_EQ(makeBlock(r), makeBlock(r));
    Reading later = r;
    later.clock = r.clock.addSecs(1);
    EXPECT_NE(makeBlock(r), makeBlock(later));
}
