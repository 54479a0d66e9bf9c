// Rain group (0xBF): the rain rate and the station's rain counter.
#include "core/ErrorPolicy.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/WireFormat.h"

namespace {

// A missing rate counts as 0. The alarm needs its check box and a reading above ARainHi, and it
// marks the peak-rain box rather than a marks slot; the rate is stored either way.
void rainRate(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double read = p.decoded.rainRateMMh.value_or(0);
    const AlarmSettings& a = p.alarms;
    if (a.chkARainHi && aboveThreshold(read, a.ARainHi))
        RaiseAlarm(p, show, QStringLiteral("peak rainfall rate is above"),
                   QStringLiteral("the peak rainfall rate is above the alarm threshold"), c.peakRainMarks.alarm);
    c.rainRate.set(read, p.units);
}

// The counter with its start as the console keeps it.
void rainCounter(StationDecoding& p)
{
    const char* d = p.digits.gBF;
    qty::RainCounter& r = p.cc.rainCounter;
    r.set(p.decoded.rainTotalMM, p.units);
    // The start's minute digits (15, 16) come before its hour digits (17, 18) in the group; the
    // month is a single hex digit.
    r.sinceHour = wire::consoleDigits(d, {17, 18});
    r.sinceMinute = wire::consoleDigits(d, {15, 16});
    r.sinceDay = wire::consoleDigits(d, {19, 20});
    r.sinceMonth = wire::hexValue(d[22]);
}

}  // namespace

void DoBFGroup(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in BF group."));
    r.step([&] {
        CheckRainSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.pernerr)
            rainRate(p, show);
    });
    // The counter is its own step, outside the rain-sensor check, so it is read even when that
    // check refuses the rate.
    r.step([&] { rainCounter(p); });
}
