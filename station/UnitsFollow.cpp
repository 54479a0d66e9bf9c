/*
 * Restates the current conditions after a change of units. Every listed quantity takes the new
 * UnitState, including the alarm gust and the rain ring's shown and baseline hour. The winds are
 * then judged calm again, and the gust gauge's scale and needle are rescaled.
 */
#include "station/UnitsFollow.h"

#include "core/NumberText.h"
#include "station/Decoders.h"
#include "station/ReadingNumbers.h"
#include "station/StationDecoding.h"
#include "station/StationDisplay.h"

namespace {

// A speed keeps its number; only whether it shows calm changes.
void rejudgeCalm(qty::Speed& s, const UnitState& u)
{
    // A speed without a value keeps its state.
    if (s.hasValue())
        s.state = qty::calm(qty::shownSpeed(s.value, u)) ? qty::State::Calm : qty::State::Value;
}

}  // namespace

void restateConditions(StationDecoding& p, MainWindowLive& live)
{
    CurrentConditions& c = p.cc;
    const UnitState& u = p.units;
    // Read before the loop below overwrites c.gust.units, so the gauge can still be rescaled from
    // the old speed factor.
    const double oldFactor = c.gust.units.wcorr;

    qty::Quantity* const all[] = {&c.outdoorTemp, &c.indoorTemp,     &c.outdoorHum,   &c.indoorHum,
                                  &c.heatIndex,   &c.dewPoint,       &c.wetBulb,      &c.pressure,
                                  &c.pressureTrend, &c.rainRate,     &c.rainCounter,  &c.gust,
                                  &c.averageWind, &c.averageDirection, &c.gustDirection, &c.chill,
                                  &c.stationHigh, &c.stationLow,     &c.stationGust,  &p.alarm.alarmGust,
                                  &p.rainRing.hour.shown, &p.rainRing.hour.baseline};
    for (qty::Quantity* q : all)
        q->units = u;

    restateGustPeaks(c, u);
    rejudgeCalm(c.averageWind, u);
    rejudgeCalm(p.alarm.alarmGust, u);
    rejudgeCalm(c.gust, u);
    // Only a gust that holds a value takes the peaks, as restateGustPeaks has just left them.
    if (c.gust.is(qty::State::Value)) {
        c.gust.peak = c.peakgust;
        c.gust.pagePeak = c.webpeakgust;
    }

    // The gauge: its scale in the new unit, the needle at the gust shown.
    if (oldFactor > 0 && u.wcorr > 0 && oldFactor != u.wcorr) {
        live.Gauge1Max = live.Gauge1Max / oldFactor * u.wcorr;
        if (live.gaugeTop)
            live.gaugeTop = num::roundHalfEven(*live.gaugeTop / oldFactor * u.wcorr, 0);
    }
    // A gust without a value puts the needle at zero.
    live.Gauge1Value = c.gust.is(qty::State::Value) ? qty::shownSpeed(c.gust.value, u) : 0;
}
