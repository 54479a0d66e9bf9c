#include "station/StationFixture.h"

#include "core/NumberText.h"
#include "formatting/ReadingFormat.h"
#include "station/StationReading.h"
#include "station/WireFormat.h"

using stationtest::Block;
using stationtest::G;

namespace {

TEST(WireFormat, ChecksumIsTheLowByteOfTheSumIdIncluded)
{
    QByteArray g = QByteArray::fromHex("8F0102030405");
    g.append(char(0x8F + 1 + 2 + 3 + 4 + 5));
    EXPECT_TRUE(wire::checksumOk(g, 0, g.size(), 0x8F));
    // The id the framing read stands for the first byte.
    EXPECT_FALSE(wire::checksumOk(g, 0, g.size(), 0x9F));
    for (int i = 1; i < g.size(); ++i) {
        QByteArray bad = g;
        bad[i] = char(quint8(bad[i]) + 1);
        EXPECT_FALSE(wire::checksumOk(bad, 0, bad.size(), 0x8F)) << i;
    }
    // A sum of 0x1234 needs the checksum byte 0x34.
    QByteArray big(1, char(0xCF));
    unsigned sum = 0xCF;
    while (sum + 0xFF <= 0x1234)
        big.append(char(0xFF)), sum += 0xFF;
    big.append(char(0x1234 - sum));
    big.append(char(0x34));
    EXPECT_TRUE(wire::checksumOk(big, 0, big.size(), 0xCF));
    // A group that does not fit in the bytes is never good.
    EXPECT_FALSE(wire::checksumOk(g, 2, g.size(), 0x8F));
}

TEST(WireFormat, DigitsAreUpperCaseNibblesFromElementOne)
{
    char d[8] = {};
    wire::fillDigits(d, QByteArray::fromHex("CF0aF3"), 0, 3);
    EXPECT_EQ(QByteArray(d + 1, 6), QByteArray("CF0AF3"));
    EXPECT_EQ(wire::byteHex(0x8F), "8F");
    EXPECT_EQ(wire::byteHex(0x05), "5");
}

TEST(WireFormat, DigitTextJoinsTheNamedCharacters)
{
    const char d[] = "x0123456789ABCDEF";
    EXPECT_EQ(wire::digitText(d, {3, 1, 2}), "201");
    EXPECT_EQ(wire::digitText(d, {}), "");
    EXPECT_EQ(wire::digitText(d, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), "0123456789");
    const char withNul[] = {'1', '\0', '2'};
    EXPECT_EQ(wire::digitText(withNul, {0, 1, 2}), QString::fromLatin1(withNul, 3));
}

// What the station link takes from a block's bytes: the reading's numbers,
// the digits shown as they came, and the station's clock.
class WireReading : public StationTest {
protected:
    const StationReading& decoded() const { return p->stationLink.decoded; }
};

TEST_F(WireReading, NumbersDigitsAndClockFromTheGroupBytes)
{
    Block b;
    QByteArray raw = b.bytes();
    // Outdoor temperature bytes 16 = 0x34, 17 = 0x0A: sign bit set, tens 0x0A AND 7.
    raw[35 + 16] = char(0x34);
    raw[35 + 17] = char(0x0A);
    // Pressure bytes 3 = 0x30, 4 = 0x01, 5 = 0x01: the tenths nibble is ignored.
    raw[69 + 3] = char(0x30);
    raw[69 + 4] = char(0x01);
    raw[69 + 5] = char(0x01);
    // Rain counter bytes 5 = 0x34, 6 = 0x12.
    raw[100 + 5] = char(0x34);
    raw[100 + 6] = char(0x12);
    for (auto [o, n] : {std::pair{35, 34}, std::pair{69, 31}, std::pair{100, 14}})
        raw[o + n - 1] = char(stationtest::sum8(raw, o, n - 1));
    feedBlock(raw);
    const StationReading& r = decoded();
    EXPECT_EQ(r.outdoorC, -23.4);
    EXPECT_EQ(r.pressureHPa, 1013);
    EXPECT_EQ(r.rainTotalMM, 1234);
    EXPECT_EQ(fmt::digits(r.rainTotalDigits), "1234");
    EXPECT_EQ(r.outdoorRH, 45);
    EXPECT_EQ(fmt::digits(r.outdoorRHDigits), "45");
    EXPECT_EQ(r.indoorRH, 40);
    EXPECT_EQ(fmt::digits(r.indoorRHDigits), "40");
    EXPECT_EQ(r.indoorC, 20.3);
    EXPECT_EQ(r.pressureTrend, 2);
    EXPECT_EQ(r.outlook, 1);
    EXPECT_EQ(r.rainRateMMh, 0);
    EXPECT_EQ(r.gustMS, 5.2);
    EXPECT_EQ(r.gustDeg, 270);
    EXPECT_EQ(fmt::digits(r.gustDegDigits), "270");
    EXPECT_EQ(r.avgMS, 3.4);
    EXPECT_EQ(r.avgDeg, 265);
    EXPECT_EQ(fmt::digits(r.avgDegDigits), "265");
    const StationClock& k = p->stationLink.clock;
    EXPECT_EQ(fmt::digits(k.time), "120000");
    EXPECT_EQ(k.day, 14);
    EXPECT_EQ(k.month, 12);
    EXPECT_EQ(k.sentTime(), QTime(12, 0, 0));
    EXPECT_TRUE(k.HaveValidDate);
    EXPECT_EQ(k.dtvar.date().month(), 12);
    EXPECT_EQ(k.dtvar.date().day(), 14);
    EXPECT_EQ(k.dtvar.time(), QTime(12, 0, 0));
}

TEST_F(WireReading, DayDropsItsLeadingZeroAndMonthZeroIsEmpty)
{
    const StationClock& k = p->stationLink.clock;
    feedBlock(Block().date(5, 0).bytes());
    EXPECT_EQ(k.day, 5);
    EXPECT_EQ(k.month, 0);
    EXPECT_EQ(fmt::clockDay(k), "5");
    EXPECT_EQ(fmt::clockMonth(k, p->fields.MonthNames), "");
    EXPECT_FALSE(k.HaveValidDate);
    // October is the nibble A.
    p->stationLink.clock.logdateCleared = true;  // as a start-of-day load leaves it
    feedBlock(Block().date(5, 10).bytes());
    EXPECT_FALSE(k.logdateCleared) << "every time record sets the day again";
    EXPECT_EQ(k.month, 10);
    EXPECT_EQ(fmt::clockMonth(k, p->fields.MonthNames), "October");
}

// A corrupt time digit: the clock keeps the digits as they came (the texts
// show them), names no instant and leaves dtvar at the last good reading.
TEST_F(WireReading, ACorruptTimeDigitIsKeptAsSent)
{
    const StationClock& k = p->stationLink.clock;
    feedBlock(Block().bytes());
    ASSERT_TRUE(k.HaveValidDate);
    const QDateTime before = k.dtvar;
    feedBlock(Block().time(12, 0, 5).digit(G::x8F, 8, 0xA).bytes());
    EXPECT_EQ(fmt::digits(k.time), "1A0005");
    EXPECT_EQ(fmt::clockTime(k), "1A:00:05");
    EXPECT_FALSE(k.sentTime().isValid());
    EXPECT_FALSE(k.HaveValidDate);
    EXPECT_EQ(k.dtvar, before);
}

// A tens digit above 9 ends a speed's number before it starts; the rain
// rate's hundreds are the nibble AND 15.
TEST_F(WireReading, DigitsAboveNineInTheWindSpeedsAndTheRainRate)
{
    start();
    Block b;
    b.digit(G::xCF, 6, 0xB).digit(G::xCF, 12, 0xC).digit(G::xBF, 6, 0xF);
    feedBlock(b.bytes());
    EXPECT_EQ(decoded().gustMS, 0);
    EXPECT_EQ(decoded().avgMS, 0);
    EXPECT_EQ(decoded().gustDeg, 270);
    EXPECT_EQ(decoded().rainRateMMh, 1500);
}

// Full scale is the outdoor humidity's 97 % with the low bit of element 65
// set (shown and uploaded as 100 %); another reading, or one in error, is not.
TEST(WireFormat, OutdoorHumidityFullScale)
{
    const struct {
        char tens, units, flags;
        bool fullScale;
    } cases[] = {
        {'9', '7', '1', true}, {'9', '7', 'B', true}, {'9', '7', 'A', false}, {'9', '7', '0', false},
        {'9', '6', '1', false}, {'E', '7', '1', false}, {'9', 'E', '1', false},
    };
    for (const auto& c : cases) {
        GroupDigits g;
        g.g8F[41] = c.tens, g.g8F[42] = c.units, g.g8F[65] = c.flags;
        EXPECT_EQ(wire::decodeBlock(g).outdoorRHFullScale, c.fullScale) << c.tens << c.units << " " << c.flags;
    }
    EXPECT_FALSE(wire::decodeBlock(GroupDigits{}).outdoorRHFullScale);
}

// The numbers the dispatcher decodes are the ones the texts read as, for
// digit arrays of any nibbles (hexadecimal digits above 9, 'E' and 'D'
// digits that read as an exponent, negative zero), sensor flags aside.
TEST(WireFormat, DecodedNumbersAreWhatTheTextsRead)
{
    const char hex[] = "0123456789ABCDEF";
    quint64 seed = 88172645463325252ULL;
    auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return seed;
    };
    auto fill = [&](char* d, int n) {
        for (int i = 1; i < n; ++i)
            d[i] = hex[next() % 16];
    };
    for (int round = 0; round < 20000; ++round) {
        GroupDigits g;
        fill(g.g8F, 71), fill(g.g9F, 69), fill(g.gAF, 63), fill(g.gBF, 29), fill(g.gCF, 55);
        const StationReading r = wire::decodeBlock(g);
        auto text = [](std::initializer_list<char> c) { return QString::fromLatin1(c.begin(), int(c.size())); };
        auto temperature = [&](char signTens, char units, char tenths) {
            const int st = wire::hexValue(signTens);
            return num::val((st & 8 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(st & 7)
                            + text({units, '.', tenths}));
        };
        SCOPED_TRACE(round);
        if (r.outdoorC) {
            EXPECT_EQ(*r.outdoorC, temperature(g.g9F[36], g.g9F[33], g.g9F[34]));
        }
        if (r.indoorC) {
            EXPECT_EQ(*r.indoorC, temperature(g.g9F[6], g.g9F[3], g.g9F[4]));
        }
        EXPECT_EQ(r.outdoorC.has_value(), g.g9F[33] != 'E');
        if (r.outdoorRH) {
            EXPECT_EQ(*r.outdoorRH, num::val(text({g.g8F[41], g.g8F[42]})));
        }
        EXPECT_EQ(r.pressureHPa, num::val(text({g.gAF[12], g.gAF[9], g.gAF[10], g.gAF[7]})));
        EXPECT_EQ(r.pressureTrend, num::val(text({g.gAF[13]})));
        EXPECT_EQ(r.outlook, num::val(text({g.gAF[14]})));
        EXPECT_EQ(r.rainTotalMM, num::val(text({g.gBF[13], g.gBF[14], g.gBF[11], g.gBF[12]})));
        if (r.rainRateMMh) {
            EXPECT_EQ(*r.rainRateMMh,
                      num::val(QString::number(wire::hexValue(g.gBF[6]) & 15) + text({g.gBF[3], g.gBF[4]})));
        }
        if (r.gustMS) {
            const char* d = g.gCF;
            EXPECT_EQ(*r.gustMS, num::val(text({d[6], d[3], '.', d[4]})));
            EXPECT_EQ(*r.gustDeg, num::val(text({d[7], d[8], d[5]})));
            EXPECT_EQ(*r.avgMS, num::val(text({d[12], d[9], '.', d[10]})));
            EXPECT_EQ(*r.avgDeg, num::val(text({d[13], d[14], d[11]})));
        }
        if (::testing::Test::HasFailure())
            break;
    }
}

}  // namespace
