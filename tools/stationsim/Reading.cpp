#include "tools/stationsim/Reading.h"

#include <algorithm>
#include <cmath>

namespace stationsim {

Reading readingAt(const QDateTime& clock)
{
    Reading r;
    r.clock = clock;
    r.outTempMax = r.outTempMin = {r.outTemp, clock};
    r.outHumMax = r.outHumMin = {double(r.outHumidity), clock};
    r.gustMax = {r.gust, clock};
    r.gustMaxDir = r.gustDir;
    r.rainSince = clock;
    r.windChill = consoleWindChill(r.outTemp, r.avgWind);
    return r;
}

int consoleWindChill(double outTemp, double avgWindMs)
{
    // The usual wind-chill regression with the speed in km/h; calm air or a
    // result above the temperature gives the temperature itself.
    const double v = std::pow(std::max(avgWindMs, 0.0) * 3.6, 0.16);
    const double chill = 13.12 + 0.6215 * outTemp - 11.37 * v + 0.3965 * outTemp * v;
    return int(std::lround(std::min(chill, outTemp)));
}

}  // namespace stationsim
