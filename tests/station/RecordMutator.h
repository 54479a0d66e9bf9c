#pragma once
// Random good station records and the ways a serial line spoils them, for
// the runs that feed bad input to the link.
#include "station/StationRecords.h"

#include <QByteArray>
#include <random>

namespace stationtest {

// Random good records and the ways the line spoils them.
struct RecordMutator {
    std::mt19937& rng;

    // A good block with random readings.
    Block randomBlock()
    {
        std::uniform_int_distribution<int> pct(1, 99), hpa(800, 1045), code(0, 8), rate(0, 999), total(0, 9999),
            deg(0, 359), tenthsT(-500, 600), tenthsW(0, 500), sec(0, 59);
        static const Block base;
        Block b = base;
        b.time(12, 0, sec(rng)).outHumidity(pct(rng)).inHumidity(pct(rng)).outTemp(tenthsT(rng) / 10.0);
        b.inTemp(tenthsT(rng) / 10.0).pressure(hpa(rng)).trend(1 << std::uniform_int_distribution<int>(0, 2)(rng));
        b.outlook(code(rng)).rainRate(rate(rng)).rainCounter(total(rng));
        b.gust(tenthsW(rng) / 10.0, deg(rng)).average(tenthsW(rng) / 10.0, deg(rng));
        return b;
    }

    // Checksums made right again after a mutation, so the decoders see it.
    static void fixChecksums(QByteArray& r)
    {
        if (r.size() == 27) {
            r[26] = char(stationtest::sum8(r, 0, 26));
            return;
        }
        for (auto [o, n] : {std::pair{0, 35}, std::pair{35, 34}, std::pair{69, 31}, std::pair{100, 14},
                            std::pair{114, 27}})
            r[o + n - 1] = char(stationtest::sum8(r, o, n - 1));
    }

    QByteArray mutate(QByteArray r)
    {
        std::uniform_int_distribution<int> kind(0, 7), pos(0, int(r.size()) - 1), byte(0, 255), nib(0, 15);
        switch (kind(rng)) {
        case 0:  // random bytes changed, checksums left as they are
            for (int i = 0, n = 1 + pos(rng) % 4; i < n; ++i)
                r[pos(rng)] = char(byte(rng));
            break;
        case 1:  // random nibbles changed, checksums right
        case 2:
            for (int i = 0, n = 1 + pos(rng) % 6; i < n; ++i) {
                const int k = pos(rng);
                const int v = nib(rng);
                r[k] = char(std::uniform_int_distribution<int>(0, 1)(rng) ? ((quint8(r[k]) & 0x0F) | (v << 4))
                                                                           : ((quint8(r[k]) & 0xF0) | v));
            }
            fixChecksums(r);
            break;
        case 3:  // every data nibble at A..F, checksums right
            for (int k = 1; k < r.size(); ++k)
                r[k] = char((std::uniform_int_distribution<int>(10, 15)(rng) << 4)
                            | std::uniform_int_distribution<int>(10, 15)(rng));
            fixChecksums(r);
            break;
        case 4:  // truncated
            r.truncate(pos(rng));
            break;
        case 5:  // random bytes with a right id and checksums
            for (int k = 1; k < r.size(); ++k)
                r[k] = char(byte(rng));
            fixChecksums(r);
            break;
        case 6:  // an extra byte
            r.insert(pos(rng), char(byte(rng)));
            break;
        default:  // unchanged
            break;
        }
        return r;
    }
};

}  // namespace stationtest
