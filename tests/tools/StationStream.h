/*
 * Scans from the first byte; at each position it takes a block or a wind record if one starts
 * there whole and passes its checksums, and otherwise moves one byte into stray. Each list keeps
 * the order in which its records arrived.
 */
#pragma once
// Cuts bytes read from the station line into whole records with good
// checksums; anything else is stray.
#include "tools/stationsim/Frame.h"

#include <QByteArray>
#include <QList>

struct StationStream {
    QList<QByteArray> blocks;
    QList<QByteArray> windRecords;
    QByteArray stray;
};

inline bool blockOk(const QByteArray& bytes)
{
    if (bytes.size() != stationsim::kBlockSize)
        return false;
    // Each of the five groups of a block must pass its own checksum.
    for (int g = 0; g < 5; ++g)
        if (!stationsim::checksumOk(stationsim::groupOf(bytes, stationsim::Group(g))))
            return false;
    return true;
}

inline StationStream splitStream(const QByteArray& bytes)
{
    StationStream out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const QByteArray block = bytes.mid(i, stationsim::kBlockSize);
        const QByteArray wind = bytes.mid(i, stationsim::kWindRecordSize);
        // A block is tried before a wind record; near the end mid returns fewer bytes, which
        // blockOk rejects by size.
        if (quint8(bytes[i]) == 0x8F && blockOk(block)) {
            out.blocks << block;
            i += block.size();
        } else if (quint8(bytes[i]) == 0xCF && wind.size() == stationsim::kWindRecordSize
                   && stationsim::checksumOk(wind)) {
            out.windRecords << wind;
            i += wind.size();
        } else {
            // Only one byte is skipped, so a good record that starts right after junk is still
            // found at its own first byte.
            out.stray += bytes[i++];
        }
    }
    return out;
}
