#include "tools/stationsim/Scenario.h"

#include <algorithm>
#include <cmath>

namespace stationsim {
namespace {

double roundTo(double v, double unit) { return std::round(v / unit) * unit; }

// Pulls a value back towards its base a little each step.
double revert(double v, double base, double rate) { return v + (base - v) * rate; }

}  // namespace

Scenario::Scenario(Reading start, Motion motion, quint32 seed)
    : base_(start), now_(start), motion_(motion), rng_(seed)
{
    const QDateTime& at = start.clock;
    auto fill = [&](StoredExtreme& e, double v) {
        if (!e.at.isValid())
            e = {v, at};
    };
    fill(now_.outTempMax, start.outTemp);
    fill(now_.outTempMin, start.outTemp);
    fill(now_.outHumMax, start.outHumidity);
    fill(now_.outHumMin, start.outHumidity);
    if (!now_.gustMax.at.isValid()) {
        now_.gustMax = {start.gust, at};
        now_.gustMaxDir = start.gustDir;
    }
    if (!now_.rainSince.isValid())
        now_.rainSince = at;
    now_.windChill = consoleWindChill(start.outTemp, start.avgWind);
    keepExtremes(0);

    outTemp_ = start.outTemp;
    inTemp_ = start.inTemp;
    avgWind_ = start.avgWind;
    outHum_ = start.outHumidity;
    inHum_ = start.inHumidity;
    pressure_ = pressureAvg_ = start.pressure;
    rainRate_ = start.rainRate;
    rainMm_ = start.rainTotal;
    raining_ = start.rainRate > 0;
    avgDir_ = start.avgDir;
}

void Scenario::advance(qint64 ms)
{
    if (ms <= 0)
        return;
    const qint64 before = elapsedMs_ / 1000;
    elapsedMs_ += ms;
    const qint64 after = elapsedMs_ / 1000;
    // Fixed values never set a new extreme; the walk checks every second.
    if (motion_ == Motion::Walk) {
        for (qint64 s = before + 1; s <= after; ++s) {
            step();
            keepExtremes(s);
        }
    }
    if (after != before)
        now_.clock = base_.clock.addSecs(after);
}

double Scenario::noise()
{
    // Sum of four uniform values: close enough to normal and the same on
    // every platform, unlike the standard distributions.
    double s = 0;
    for (int i = 0; i < 4; ++i)
        s += double(rng_()) / 4294967296.0 - 0.5;
    return s * std::sqrt(3.0);
}

void Scenario::step()
{
    Reading& r = now_;

    outTemp_ = std::clamp(revert(outTemp_, base_.outTemp, 0.00003) + 0.015 * noise(), -39.9, 59.9);
    inTemp_ = std::clamp(revert(inTemp_, base_.inTemp, 0.0005) + 0.005 * noise(), 0.0, 45.0);
    r.outTemp = roundTo(outTemp_, 0.1);
    r.inTemp = roundTo(inTemp_, 0.1);

    outHum_ = std::clamp(revert(outHum_, base_.outHumidity, 0.0002) + 0.1 * noise(), 10.0, 100.0);
    inHum_ = std::clamp(revert(inHum_, base_.inHumidity, 0.002) + 0.02 * noise(), 10.0, 97.0);
    r.outHumidity = int(std::lround(outHum_));
    r.inHumidity = int(std::lround(inHum_));

    // Pressure drifts slowly; the trend compares it with its average over
    // roughly the last hour.
    pressure_ = std::clamp(revert(pressure_, base_.pressure, 0.00001) + 0.008 * noise(), 950.0, 1045.0);
    pressureAvg_ += (pressure_ - pressureAvg_) / 3600.0;
    r.pressure = int(std::lround(pressure_));
    const double change = pressure_ - pressureAvg_;
    r.trend = change > 0.5 ? 1 : change < -0.5 ? 4 : 2;
    r.forecast = r.pressure >= 1020 ? 1 : r.pressure >= 1010 ? 4 : r.pressure >= 1000 ? 2 : 8;

    // Showers start now and then and stop after a while.
    const double u = double(rng_()) / 4294967296.0;
    if (!raining_ && u < 1.0 / 7200)
        raining_ = true;
    else if (raining_ && u < 1.0 / 600)
        raining_ = false;
    rainRate_ = raining_ ? std::clamp(rainRate_ + 0.2 * noise(), 1.0, 40.0) : 0.0;
    r.rainRate = int(std::lround(rainRate_));
    rainMm_ += rainRate_ / 3600.0;
    r.rainTotal = int(rainMm_) % 10000;

    avgWind_ = std::clamp(revert(avgWind_, base_.avgWind, 0.002) + 0.1 * noise(), 0.0, 40.0);
    r.avgWind = roundTo(avgWind_, 0.1);
    r.gust = roundTo(std::min(avgWind_ + std::fabs(noise()) * (0.3 + 0.25 * avgWind_), 99.9), 0.1);
    avgDir_ = std::fmod(avgDir_ + 2.0 * noise() + 360.0, 360.0);
    r.avgDir = int(std::lround(avgDir_)) % 360;
    r.gustDir = (r.avgDir + int(std::lround(10.0 * noise())) + 360) % 360;
    r.windChill = consoleWindChill(r.outTemp, r.avgWind);
}

void Scenario::keepExtremes(qint64 second)
{
    Reading& r = now_;
    // Working out a date is slow next to a step; only a new extreme needs one.
    auto keep = [&](StoredExtreme& e, double v, bool higher) {
        if (higher ? v > e.value : v < e.value)
            e = {v, base_.clock.addSecs(second)};
    };
    keep(r.outTempMax, r.outTemp, true);
    keep(r.outTempMin, r.outTemp, false);
    keep(r.outHumMax, r.outHumidity, true);
    keep(r.outHumMin, r.outHumidity, false);
    if (r.gust > r.gustMax.value) {
        r.gustMax = {r.gust, base_.clock.addSecs(second)};
        r.gustMaxDir = r.gustDir;
    }
}

}  // namespace stationsim
