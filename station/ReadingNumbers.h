#pragma once
// The numbers the decoders and the outputs read from a quantity the way its
// texts show it: the station-unit number, a wind speed at the precision the
// windows show it, and the compass sector of a direction.
#include "core/Units.h"
#include "station/Conditions.h"

#include <optional>

namespace qty {

// The station-unit number of a temperature-like quantity as its station-unit
// text reads: none before the first reading and while not available.
std::optional<double> stationNumber(const Quantity& q);
// A speed's number as its station-unit text reads (m/s): 0 while calm or
// before the first reading.
double speedNumber(const Speed& s);
// A wind speed in the chosen unit, rounded to one decimal: the precision of
// every wind text, and of the calm test.
double shownSpeed(double metresPerSecond, const UnitState& u);
inline bool calm(double shown)
{
    return shown < 0.2;
}
// The compass sector of a direction; -1 on a sector's edge or out of range.
int compassSector(double degrees);

}  // namespace qty
