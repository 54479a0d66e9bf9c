#pragma once
// The station's wire format: the 27-byte wind record, the 141-byte block of
// five groups, their checksums, and the digit arrays made from them.
#include <QByteArray>
#include <QString>

#include <initializer_list>

struct StationDecoding;
struct GroupDigits;

namespace wire {

// Group offsets and lengths inside a block.
constexpr int BlockLength = 141;
constexpr int WindRecordLength = 27;
constexpr int Off8F = 0, Len8F = 35;
constexpr int Off9F = 35, Len9F = 34;
constexpr int OffAF = 69, LenAF = 31;
constexpr int OffBF = 100, LenBF = 14;
constexpr int OffCF = 114, LenCF = 27;

// True when the group's last byte is the low byte of the sum of the bytes
// before it. The first byte counts as firstByte (the id the framing read).
bool checksumOk(const QByteArray& bytes, int offset, int length, int firstByte);

// Writes the group's bytes into digit characters from element 1.
void fillDigits(char* out, const QByteArray& bytes, int offset, int length);

// The value 0..15 of an upper-case hexadecimal digit character.
inline int hexValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : 0;
}

// Characters of a digit array joined: digitText(d, {43, 44}) -> "85".
QString digitText(const char* d, std::initializer_list<int> which);

// The day of the month of a 0x8F group's digits: the number its two digits
// start with.
int clockDay(const char* g8F);

// The upper-case hexadecimal text of a byte without a leading zero ("CF", "8F", "5").
QString byteHex(quint8 b);

// True when every month nibble of the block (the reading's month and the
// months of the station's stored extremes) indexes the month table (0..12).
bool blockMonthsValid(const GroupDigits& d);
// The same for the separate wind record.
bool windRecordMonthsValid(const GroupDigits& d);

}  // namespace wire

// Decodes the block's five arrays into the reading's numbers.
void DecodeGroupValues(StationDecoding& p);
// Decodes the wind record's array into the reading's wind.
void DecodeWindValues(StationDecoding& p);
