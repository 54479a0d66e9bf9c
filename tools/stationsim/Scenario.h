#pragma once
// What the console measures over time: fixed values, or a slow random walk
// that starts from them. The console clock runs from the starting reading's
// clock; the walk takes one step per console second, so the reading at a
// given console time depends only on the start values and the seed.
#include "tools/stationsim/Reading.h"

#include <QtGlobal>
#include <random>

namespace stationsim {

enum class Motion { Fixed, Walk };

class Scenario {
public:
    // The start reading's clock is where the console clock starts. Stored
    // extremes with an invalid time become the start values at that clock,
    // a missing rain start becomes the start clock, and the console's wind
    // chill is worked out from the start values.
    explicit Scenario(Reading start, Motion motion = Motion::Fixed, quint32 seed = 1);

    // Lets console time pass.
    void advance(qint64 ms);
    qint64 elapsedMs() const { return elapsedMs_; }

    const Reading& reading() const { return now_; }
    Motion motion() const { return motion_; }

private:
    void step();     // one console second of weather
    double noise();  // roughly normal, mean 0, deviation 1
    void keepExtremes(qint64 second);  // second: console seconds since the start

    Reading base_;   // the values the walk returns to
    Reading now_;
    Motion motion_;
    std::mt19937 rng_;
    qint64 elapsedMs_ = 0;

    // The walk's state, finer than the console's digits.
    double outTemp_ = 0, inTemp_ = 0, outHum_ = 0, inHum_ = 0;
    double pressure_ = 0, pressureAvg_ = 0;
    double rainRate_ = 0, rainMm_ = 0;
    double avgWind_ = 0, avgDir_ = 0;
    bool raining_ = false;
};

}  // namespace stationsim
