/*
 * Builds the raw blocks the station tests feed: 141 bytes in five groups, each starting with its
 * id byte and ending with a checksum of the group's other bytes. Readings are written as 4-bit
 * digits numbered from 1 within a group, counting from the id byte. The setters return the block
 * so calls chain, starting from the readings the constructor fills in. bytes() fills the checksums
 * into a copy, and windRecord cuts out the last group.
 */
#include "station/StationRecords.h"

#include <cmath>

namespace stationtest {

quint8 sum8(const QByteArray& bytes, int from, int count)
{
    unsigned s = 0;
    for (int i = from; i < from + count; ++i)
        s += quint8(bytes[i]);
    // The sum is kept modulo 256; for example, 0x8F and 0x80 add to 0x10F, which gives 0x0F.
    return quint8(s & 0xFF);
}

int Block::offset(G g)
{
    switch (g) {
    // Each group starts where the one before ends: 0+35=35, 35+34=69, 69+31=100 and 100+14=114,
    // and the last group runs to 141.
    case G::x8F: return 0;
    case G::x9F: return 35;
    case G::xAF: return 69;
    case G::xBF: return 100;
    case G::xCF: return 114;
    }
    return 0;
}

int Block::length(G g)
{
    switch (g) {
    case G::x8F: return 35;
    case G::x9F: return 34;
    case G::xAF: return 31;
    case G::xBF: return 14;
    case G::xCF: return 27;
    }
    return 0;
}

Block::Block() : raw_(141, '\0')
{
    raw_[0] = char(0x8F);
    raw_[35] = char(0x9F);
    raw_[69] = char(0xAF);
    raw_[100] = char(0xBF);
    raw_[114] = char(0xCF);
    time(12, 0, 0).date(14, 12).outHumidity(45).inHumidity(40);
    // Stored outdoor humidity: 85 % at 14:32 on 12 December, 30 % at 05:10 on 11 December.
    decimal(G::x8F, {43, 44}, 85).decimal(G::x8F, {47, 48}, 14).decimal(G::x8F, {45, 46}, 32);
    decimal(G::x8F, {49, 50}, 12).digit(G::x8F, 52, 12);
    decimal(G::x8F, {54, 51}, 30).decimal(G::x8F, {58, 55}, 5).decimal(G::x8F, {56, 53}, 10);
    decimal(G::x8F, {60, 57}, 11).digit(G::x8F, 59, 12);
    outTemp(21.5).inTemp(20.3);
    // Stored outdoor temperature: +25.3 at 14:32 on 12 December, +3.1 at 06:45 on 11 December.
    digit(G::x9F, 37, 2).digit(G::x9F, 38, 5).digit(G::x9F, 35, 3);
    decimal(G::x9F, {41, 42}, 14).decimal(G::x9F, {39, 40}, 32).decimal(G::x9F, {43, 44}, 12).digit(G::x9F, 46, 12);
    digit(G::x9F, 47, 0).digit(G::x9F, 48, 3).digit(G::x9F, 45, 1);
    decimal(G::x9F, {51, 52}, 6).decimal(G::x9F, {49, 50}, 45).decimal(G::x9F, {53, 54}, 11).digit(G::x9F, 56, 12);
    pressure(1013).trend(2).outlook(1);
    rainRate(0).rainCounter(1234);
    decimal(G::xBF, {17, 18}, 8).decimal(G::xBF, {15, 16}, 30).decimal(G::xBF, {19, 20}, 7).digit(G::xBF, 22, 3);
    gust(5.2, 270).average(3.4, 265);
    // Console highest gust 12.3 m/s from 270° at 14:05 on 07 March.
    decimal(G::xCF, {18, 15, 16}, 123).decimal(G::xCF, {19, 20, 17}, 270);
    decimal(G::xCF, {23, 24}, 14).decimal(G::xCF, {21, 22}, 5).decimal(G::xCF, {25, 26}, 7).digit(G::xCF, 28, 3);
    consoleChill(21);
}

Block& Block::digit(G g, int n, int value)
{
    // Digit n lives in byte (n-1)/2 of its group, the high nibble for odd n. For example, n=3 is
    // byte 1's high nibble and n=4 its low nibble, so digits 1 and 2 are the id byte itself.
    const int k = offset(g) + (n - 1) / 2;
    quint8 b = quint8(raw_[k]);
    if (n % 2 == 1)
        b = quint8((b & 0x0F) | ((value & 0x0F) << 4));
    else
        b = quint8((b & 0xF0) | (value & 0x0F));
    raw_[k] = char(b);
    return *this;
}

int Block::digitValue(G g, int n) const
{
    const quint8 b = quint8(raw_[offset(g) + (n - 1) / 2]);
    return n % 2 == 1 ? b >> 4 : b & 0x0F;
}

Block& Block::decimal(G g, std::initializer_list<int> positions, int value)
{
    int v = value;
    // Positions are listed most significant first and filled from the last one back.
    // pressure(1013) on {12,9,10,7} puts 3 in 7, 1 in 10, 0 in 9 and 1 in 12; digits beyond the
    // listed positions are dropped.
    for (auto it = std::rbegin(positions); it != std::rend(positions); ++it) {
        digit(g, *it, v % 10);
        v /= 10;
    }
    return *this;
}

Block& Block::time(int h, int m, int s)
{
    return decimal(G::x8F, {7, 8}, h).decimal(G::x8F, {5, 6}, m).decimal(G::x8F, {3, 4}, s);
}

Block& Block::date(int day, int month)
{
    return decimal(G::x8F, {9, 10}, day).digit(G::x8F, 12, month);
}

Block& Block::outHumidity(int pct)
{
    return decimal(G::x8F, {41, 42}, pct);
}

Block& Block::inHumidity(int pct)
{
    return decimal(G::x8F, {17, 18}, pct);
}

namespace {
// Tenths of a degree, and whether the value is below zero.
int tenths(double c)
{
    // Rounds half away from zero, so -0.05 gives 1; the sign is handled by the callers.
    return int(std::lround(std::fabs(c) * 10));
}
}  // namespace

Block& Block::outTemp(double c)
{
    const int t = tenths(c);
    // 21.5 gives 215: digit 36 gets 2, digit 33 gets 1 and digit 34 gets 5. The hundreds are taken
    // modulo 8 so that value 8 can carry the below-zero flag.
    return digit(G::x9F, 36, ((t / 100) % 8) | (c < 0 ? 8 : 0)).digit(G::x9F, 33, (t / 10) % 10).digit(G::x9F, 34, t % 10);
}

Block& Block::inTemp(double c)
{
    const int t = tenths(c);
    return digit(G::x9F, 6, ((t / 100) % 8) | (c < 0 ? 8 : 0)).digit(G::x9F, 3, (t / 10) % 10).digit(G::x9F, 4, t % 10);
}

Block& Block::pressure(int hpa)
{
    return decimal(G::xAF, {12, 9, 10, 7}, hpa);
}

Block& Block::trend(int d)
{
    return digit(G::xAF, 13, d);
}

Block& Block::outlook(int code)
{
    return digit(G::xAF, 14, code);
}

Block& Block::rainRate(int mm)
{
    // The hundreds go in a digit of their own, and the rest in two decimal digits: 345 puts 3 in
    // digit 6, and 45 in digits 3 and 4.
    return digit(G::xBF, 6, mm / 100).decimal(G::xBF, {3, 4}, mm % 100);
}

Block& Block::rainCounter(int mm)
{
    return decimal(G::xBF, {13, 14, 11, 12}, mm);
}

Block& Block::gust(double ms, int deg)
{
    const int t = tenths(ms);
    return decimal(G::xCF, {6, 3, 4}, t).decimal(G::xCF, {7, 8, 5}, deg);
}

Block& Block::average(double ms, int deg)
{
    const int t = tenths(ms);
    return decimal(G::xCF, {12, 9, 10}, t).decimal(G::xCF, {13, 14, 11}, deg);
}

Block& Block::consoleChill(int c)
{
    const int a = std::abs(c);
    decimal(G::xCF, {33, 34}, a);
    const int d43 = digitValue(G::xCF, 43);
    // Only bit 2 of digit 43 carries the sign, so its other bits are read first and kept.
    return digit(G::xCF, 43, c < 0 ? (d43 | 2) : (d43 & ~2));
}

QByteArray Block::bytes() const
{
    QByteArray out = raw_;
    // The checksums are written into the copy only; raw_ keeps zero in those bytes, so the setters
    // never have to update them.
    for (G g : {G::x8F, G::x9F, G::xAF, G::xBF, G::xCF}) {
        const int o = offset(g), n = length(g);
        out[o + n - 1] = char(sum8(out, o, n - 1));
    }
    return out;
}

QByteArray Block::windRecord() const
{
    // The 27 bytes of the last group, starting at offset 114 and including its checksum.
    return bytes().mid(114, 27);
}

}  // namespace stationtest
