/*
 * Turns the station's raw bytes into checked digit arrays, and those arrays into a reading's
 * numbers. checksumOk validates a group, and fillDigits writes each byte as two upper-case hex
 * characters from element 1 on. decodeBlock and decodeWindRecord then read fixed positions of
 * those arrays as decimal text through decimalOf, signedTemperature and leadingNumber.
 * DecodeGroupValues replaces the whole decoded reading, while DecodeWindValues overwrites only its
 * wind fields, so wind values decoded before DecodeGroupValues would be lost. Both paths fill the
 * wind fields through windValues.
 */
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "station/WireFormat.h"

#include "core/NumberText.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/StationReading.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace wire {

bool checksumOk(const QByteArray& bytes, int offset, int length, int firstByte)
{
    // A group needs at least its first byte and a checksum byte, and must lie wholly inside bytes.
    if (offset < 0 || length < 2 || offset + length > bytes.size())
        return false;
    const auto* group = reinterpret_cast<const quint8*>(bytes.constData()) + offset;
    // The stored first byte is never read: firstByte stands in for it, so the loop starts at 1.
    // Example: firstByte 0x8F and middle bytes summing to 0x171 give 0x200, whose low byte 0x00
    // must equal the last byte.
    unsigned sum = unsigned(firstByte) & 0xFFu;
#pragma GCC unroll 8
    for (int i = 1; i < length - 1; ++i)
        sum += group[i];
    return (sum & 0xFFu) == group[length - 1];
}

// Element 0 is left as it is, and byte k fills elements 2k+1 and 2k+2, so out needs 2*length+1
// characters and no terminator is written. offset and length are used as given, so they must lie
// inside bytes.
void fillDigits(char* out, const QByteArray& bytes, int offset, int length)
{
    // The two digit characters of every byte value.
    static constexpr auto pairs = [] {
        constexpr char hex[] = "0123456789ABCDEF";
        // Built at compile time: entry b holds its high nibble's character, then its low nibble's,
        // e.g. 0x8F -> '8','F'.
        std::array<std::array<char, 2>, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[b] = {hex[b >> 4], hex[b & 0x0F]};
        return t;
    }();
    const auto* group = reinterpret_cast<const quint8*>(bytes.constData()) + offset;
#pragma GCC unroll 8
    // Example: a byte 0x3C at k = 2 gives out[5] = '3' and out[6] = 'C'.
    for (int k = 0; k < length; ++k)
        std::memcpy(out + 2 * k + 1, pairs[group[k]].data(), 2);
}

// Characters are appended in the order of the indices, so {44, 43} gives the two digits reversed;
// one character per index.
QString digitText(const char* d, std::initializer_list<int> which)
{
    QString out;
    out.reserve(int(which.size()));
    for (int i : which)
        out += QLatin1Char(d[i]);
    return out;
}

QString byteHex(quint8 b)
{
    // QString::number gives lower-case digits with no leading zero, hence the toUpper: 5 -> "5",
    // 0xCF -> "CF".
    return QString::number(b, 16).toUpper();
}

bool blockMonthsValid(const GroupDigits& d)
{
    // hexValue gives 0 for a character that is not a hex digit, so only a nibble D, E or F
    // (13..15) fails the test.
    for (char c : {d.g8F[12], d.g8F[52], d.g8F[59], d.g9F[46], d.g9F[56], d.gBF[22], d.gCF[28]})
        if (hexValue(c) > 12)
            return false;
    return true;
}

bool windRecordMonthsValid(const GroupDigits& d)
{
    return hexValue(d.gWR[28]) <= 12;
}

}  // namespace wire

// Builds a fresh reading, discarding every field set before, wind record values included.
void DecodeGroupValues(StationDecoding& p)
{
    p.decoded = wire::decodeBlock(p.digits);
}

void DecodeWindValues(StationDecoding& p)
{
    // Writes only the wind fields into the reading already decoded.
    wire::decodeWindRecord(p.decoded, p.digits);
}

namespace {

// The decimal number at the start of two digit characters ("05" -> 5, "1A" -> 1, "A1" -> 0).
int leadingNumber(char a, char b)
{
    if (a < '0' || a > '9')
        return 0;
    if (b < '0' || b > '9')
        return a - '0';
    return (a - '0') * 10 + (b - '0');
}

// Characters read as a number from the left as the general reading of a
// text (num::val) reads them: "21.5" -> 21.5, "1A.5" -> 1, "E5" -> 0, and an
// 'E' or 'D' digit after the mantissa followed by digits is an exponent
// ("1E23"). Without an exponent the digits make an integer divided by a
// power of ten, the nearest double to the decimal as the reading gives it.
double decimalOf(std::initializer_list<char> chars, bool negative = false)
{
    // whole takes every digit, and decimals counts those after the first point; a second point
    // ends the scan as a non-digit. Example: {'2','1','.','5'} -> whole 215, decimals 1 -> 21.5.
    // kPow10 allows at most four decimals.
    long long whole = 0;
    int decimals = 0;
    bool afterPoint = false, any = false;
    const char* c = chars.begin();
    for (; c != chars.end(); ++c) {
        if (*c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (*c < '0' || *c > '9')
            break;
        whole = whole * 10 + (*c - '0');
        decimals += afterPoint;
        any = true;
    }
    if (!any)
        return 0.0;
    // Example: {'1','E','2','3'} stops at 'E' with a digit after it, so the whole text, with its
    // sign, goes to num::val as "1E23".
    if (c != chars.end() && (*c == 'E' || *c == 'D') && c + 1 != chars.end() && c[1] >= '0' && c[1] <= '9')
        return num::val((negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(chars.begin(), int(chars.size())));
    static constexpr double kPow10[] = {1, 10, 100, 1000, 10000};
    const double r = double(whole) / kPow10[decimals];
    // A zero result is returned as +0.0 even when negative is set, so no reading is ever -0.0.
    return r == 0.0 ? 0.0 : (negative ? -r : r);
}

// A temperature: bit 3 of the sign nibble the sign, bits 0-2 the tens.
double signedTemperature(char signTens, char units, char tenths)
{
    // Example: signTens 'A' is 10, giving tens 10 & 7 = 2 and the sign bit 8; with units '3' and
    // tenths '5' the result is -23.5.
    const int st = wire::hexValue(signTens);
    return decimalOf({char('0' + (st & 7)), units, '.', tenths}, (st & 8) != 0);
}

void windValues(StationReading& r, const char* d)
{
    // The error is set when the nibble at 51 has bit 2 or bit 3 set. Speeds and directions are
    // then left empty, but gustDegRead and both digit fields are still filled.
    r.windError = (wire::hexValue(d[51]) & 12) != 0;
    const auto unlessError = [&](double v) { return r.windError ? std::optional<double>() : v; };
    // A value's digits are not adjacent: the speed's tens come from 6, its units from 3 and its
    // tenths from 4.
    r.gustMS = unlessError(decimalOf({d[6], d[3], '.', d[4]}));
    r.gustDegRead = decimalOf({d[7], d[8], d[5]});
    r.gustDeg = unlessError(r.gustDegRead);
    r.avgMS = unlessError(decimalOf({d[12], d[9], '.', d[10]}));
    r.avgDeg = unlessError(decimalOf({d[13], d[14], d[11]}));
    r.gustDegDigits = wire::consoleDigits(d, {7, 8, 5});
    r.avgDegDigits = wire::consoleDigits(d, {13, 14, 11});
}

}  // namespace

namespace wire {

StationReading decodeBlock(const GroupDigits& g)
{
    StationReading r;
    const char* d = g.g8F;
    r.outdoorHumError = d[41] == 'E';
    r.indoorHumError = d[17] == 'E';
    if (!r.outdoorHumError) {
        r.outdoorRH = decimalOf({d[41], d[42]});
        // Set only when the humidity is exactly 97 and bit 0 of the nibble at 65 is set.
        r.outdoorRHFullScale = *r.outdoorRH == 97 && (hexValue(d[65]) & 1);
    }
    if (!r.indoorHumError)
        r.indoorRH = decimalOf({d[17], d[18]});
    r.outdoorRHDigits = consoleDigits(d, {41, 42});
    r.indoorRHDigits = consoleDigits(d, {17, 18});

    d = g.g9F;
    r.outdoorTempError = d[33] == 'E';
    r.indoorTempError = d[3] == 'E';
    if (!r.outdoorTempError)
        r.outdoorC = signedTemperature(d[36], d[33], d[34]);
    if (!r.indoorTempError)
        r.indoorC = signedTemperature(d[6], d[3], d[4]);

    d = g.gAF;
    // With no point the four digits form an integer: '1','0','1','3' -> 1013.
    r.pressureHPa = decimalOf({d[12], d[9], d[10], d[7]});
    // The 'x' makes leadingNumber read only the first digit; a letter A..F gives 0.
    r.pressureTrend = leadingNumber(d[13], 'x');
    r.outlook = leadingNumber(d[14], 'x');

    d = g.gBF;
    r.rainError = (hexValue(d[25]) & 8) != 0;
    if (!r.rainError)
        r.rainRateMMh = decimalOf({char('0' + (hexValue(d[6]) & 15) / 10), char('0' + (hexValue(d[6]) & 15) % 10),
                                   d[3], d[4]});
    r.rainTotalMM = decimalOf({d[13], d[14], d[11], d[12]});
    r.rainTotalDigits = consoleDigits(d, {13, 14, 11, 12});

    // Within the block, the wind comes from the 0xCF group.
    windValues(r, g.gCF);
    return r;
}

void decodeWindRecord(StationReading& r, const GroupDigits& d)
{
    windValues(r, d.gWR);
}

int clockDay(const char* d)
{
    return leadingNumber(d[9], d[10]);
}

ConsoleDigits consoleDigits(const char* d, std::initializer_list<int> which)
{
    ConsoleDigits out;
    for (int i : which) {
        // The first index ends up in the highest nibble: 'A','0','5' -> nibbles 0xA05, count 3.
        out.nibbles = out.nibbles << 4 | quint32(hexValue(d[i]));
        ++out.count;
    }
    return out;
}

}  // namespace wire
