/*
 * Computes and checks each group's checksum, copies groups out of a 141-byte block and writes them
 * back, and reads and writes single nibbles using Frame.h's digit numbering.
 */
#include "tools/stationsim/Frame.h"

namespace stationsim {

quint8 checksumOf(const QByteArray& group)
{
    unsigned sum = 0;
    // The loop stops before the last byte, which holds the checksum. For a 35-byte time group it
    // sums bytes 0 to 33, the id included.
    for (qsizetype i = 0; i + 1 < group.size(); ++i)
        sum += quint8(group[i]);
    return quint8(sum & 0xFF);
}

bool checksumOk(const QByteArray& group)
{
    // An empty or one-byte group fails, because it has no data byte alongside its checksum.
    return group.size() >= 2 && quint8(group.back()) == checksumOf(group);
}

void setChecksum(QByteArray& group)
{
    if (!group.isEmpty())
        group.back() = char(checksumOf(group));
}

QByteArray groupOf(const QByteArray& block, Group g)
{
    return block.mid(layout(g).offset, layout(g).length);
}

void putGroup(QByteArray& block, Group g, const QByteArray& group)
{
    block.replace(layout(g).offset, layout(g).length, group);
}

int digit(const QByteArray& group, int n)
{
    // Example: digit 33 is byte (33-1)/2 = 16, and because 33 is odd it is the high nibble.
    const quint8 byte = quint8(group.at((n - 1) / 2));
    return (n % 2 == 1) ? byte >> 4 : byte & 0x0F;
}

void setDigit(QByteArray& group, int n, int value)
{
    char& byte = group[(n - 1) / 2];
    // Only the low four bits are kept, so a value of 13 is written as nibble 0xD.
    const quint8 v = quint8(value & 0x0F);
    byte = (n % 2 == 1) ? char((quint8(byte) & 0x0F) | (v << 4))
                        : char((quint8(byte) & 0xF0) | v);
}

}  // namespace stationsim
