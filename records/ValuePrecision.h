#pragma once
// An extreme holds either a double (a reading's text) or a single-precision
// value widened to a double (dew point, wind chill, heat index, values read
// back from a day file). Its text is the shortest at the precision it came in.
#include "core/NumberText.h"

namespace records {

inline num::Precision precisionOf(double v)
{
    return double(float(v)) == v ? num::Precision::Single : num::Precision::Double;
}

}  // namespace records
