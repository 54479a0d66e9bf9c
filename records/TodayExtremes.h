#pragma once
// Today's fourteen extremes: the update of each section from the latest
// reading behind its sensor gate, the gust and chill of a separate wind
// record, and the reset to the start values.
#include "core/Units.h"
#include "records/DayState.h"
#include "station/StationReading.h"
#include "station/StationState.h"

#include <functional>

// The station link's sensor checks. Each leaves sensorsok false when its
// sensor's reading must not be used for this block, and may set or clear the
// sensor's pending-error flag. An empty check counts as passed.
struct SensorChecks {
    std::function<void()> CheckOutTempSensor, CheckOutHumSensor, CheckWindSensor, CheckWindSensor2,
        CheckRainSensor, CheckBaroSensor, CheckInTempSensor;
};

// What the extremes read and write on one block.
struct ExtremesContext {
    DayExtremes& ext;
    SensorStatus& sensors;
    const SensorChecks& checks;
    const StationReading& reading;  // a gate passed: its sensor's value is there
    const CurrentConditions& cc;
    const StationClock& clock;
    const UnitState& units;
};

namespace today {

// The sections of the day processing, each behind its sensor gate; the
// temperature section holds the dew point and heat index, and inside those
// the wind chill.
void outdoorTemperature(ExtremesContext& c);
void outdoorHumidity(ExtremesContext& c);
void gust(ExtremesContext& c);
void rainRate(ExtremesContext& c);
void barometer(ExtremesContext& c);
void indoorTemperature(ExtremesContext& c);

// The fifteen values at their start values (maxima -999, minima 999, lowest
// pressure 9999, rain today 0); times, direction, boxes and taken extremes kept.
void setStartValues(DayExtremes& e);

}  // namespace today

// Folds a separate wind record's gust and wind chill into today's highest
// gust and lowest chill. False when it took nothing (start-up not complete,
// no time yet, a wind sensor gate closed): the wind-direction history, which
// follows it, is then left alone too.
bool UpdateGustChill(ExtremesContext& c, bool fullystarted);

// Empties today's boxes (the rain-today box keeps its text, the heat
// index's shows "- No Valid Data -"), puts the fifteen values to their start
// values and runs the start-of-day load.
void ResetTodayExtremes(DayExtremes& e, const std::function<void()>& ResYesterday);
