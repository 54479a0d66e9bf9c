#pragma once
// How the console frames its data: groups of an id byte, data bytes and a
// checksum byte; a 141-byte block of five groups and a 27-byte wind record.
#include <QByteArray>
#include <array>

namespace stationsim {

// The five groups of a block, in the order the console sends them.
enum class Group { Time = 0, Temperature = 1, Barometer = 2, Rain = 3, Wind = 4 };

struct GroupLayout {
    quint8 id;
    int offset;  // first byte in the block
    int length;  // id and checksum included
};

inline constexpr std::array<GroupLayout, 5> kGroups{{
    {0x8F, 0, 35},    // time, date, humidity
    {0x9F, 35, 34},   // temperatures
    {0xAF, 69, 31},   // barometer, trend, forecast
    {0xBF, 100, 14},  // rain
    {0xCF, 114, 27},  // wind
}};

inline constexpr int kBlockSize = 141;
inline constexpr int kWindRecordSize = 27;

constexpr const GroupLayout& layout(Group g) { return kGroups[size_t(g)]; }

// Low byte of the sum of every byte but the last (the id included).
quint8 checksumOf(const QByteArray& group);
// True when the group's last byte is its checksum.
bool checksumOk(const QByteArray& group);
// Writes the checksum into the group's last byte.
void setChecksum(QByteArray& group);

// The bytes of one group of a block.
QByteArray groupOf(const QByteArray& block, Group g);
// Puts a group back into a block at its offset.
void putGroup(QByteArray& block, Group g, const QByteArray& group);

// A group's nibbles are numbered from 1 in byte order, high nibble first:
// digit 2k+1 is the high nibble of byte k, digit 2k+2 its low nibble, so
// digits 1 and 2 are the id.
int digit(const QByteArray& group, int n);
void setDigit(QByteArray& group, int n, int value);

}  // namespace stationsim
