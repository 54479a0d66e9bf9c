#pragma once
// rainlh.log: the rain-of-the-last-hour ring as a station PC ships it to its
// clients. 63 lines, CR LF: the next slot, the counter baseline, then ring
// slots 1 to 61; numbers in the general print form (a blank in place of the
// sign of a non-negative number, the locale's decimal separator).
#include "records/DayState.h"
#include "station/StationState.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace lan {

QByteArray rainLastHourText(const RainAccounting& rain, const RainLastHourRing& ring);

struct RainLastHourValues {
    int rgsamples = 0;
    double rgrainstart = 0;
    std::array<qint16, 61> increments{};  // ring slots 1..61
    int slotCount = 0;               // slots the file filled
};

// Reads a received file. A first or second line that is no number counts as
// 0; the slot position must lie in 0..60 and every ring line must be a whole
// number that fits a slot, or the file is refused. Lines after slot 61 are
// ignored.
std::optional<RainLastHourValues> parseRainLastHour(const QByteArray& data, QString* problem = nullptr);

// Puts the values into the ring: the next minute's update goes on from them.
void loadRainRing(const RainLastHourValues& v, RainAccounting& rain, RainLastHourRing& ring);

}  // namespace lan
