/*
 * Reads numbers from quantities the way their texts show them: as station-unit values, as wind
 * speeds rounded to one decimal, and as compass sectors for directions.
 */
#include "station/ReadingNumbers.h"

#include "core/NumberText.h"

namespace qty {

std::optional<double> stationNumber(const Quantity& q)
{
    if (!q.hasValue())
        return std::nullopt;
    // A "-" before a magnitude that prints 0 reads 0.
    const double v = num::shownValue(q.value);
    // A magnitude that rounds to zero compares equal to 0 even when negative, so a "-0.0" reading
    // returns plain 0.
    return v == 0 ? 0.0 : v;
}

double speedNumber(const Speed& s)
{
    return s.is(State::Value) ? num::shownValue(s.value) : 0.0;
}

double shownSpeed(double metresPerSecond, const UnitState& u)
{
    return num::roundHalfEven(metresPerSecond * u.wcorr, 1);
}

int compassSector(double deg)
{
    if ((deg > 337.5 && deg < 360.5) || (deg >= 0 && deg < 22.5))
        return 0;
    for (int i = 1; i < 8; ++i)
        if (deg > 22.5 + 45 * (i - 1) && deg < 67.5 + 45 * (i - 1))
            return i;
    // Exact boundaries such as 67.5 fall outside every open sector and return -1.
    return -1;
}

}  // namespace qty
