#pragma once
// The group decoders: each applies one group of a good record to the current
// conditions, the value boxes and the large-text and additional-data windows.
// Each runs under the routine error policy with its own ending and leaves
// DuplicateError to its caller.
#include <QDateTime>
#include <QString>
#include <optional>

struct StationContext;

void Do8FGroup(StationContext& p);       // time, date and humidity
void Do9FGroup(StationContext& p);       // temperatures and heat index
void DoAFGroup(StationContext& p);       // barometer, dew point, wet bulb, forecast
void DoBFGroup(StationContext& p);       // rain rate and the station's rain counter
void DoBlockCFGroup(StationContext& p);  // the block's wind group; ends with ProcessBlock
void DoWGGroup(StationContext& p);       // the separate wind record

// After a change of units: the gust peaks kept since the last graph point
// (peakgust) and since the last page (webpeakgust) in the new units, from
// their station-unit twins.
struct CurrentConditions;
struct UnitState;
void restateGustPeaks(CurrentConditions& c, const UnitState& u);

// The water vapour pressure (hPa, Evap) and the dew point in °C (rounded to
// one decimal) of an outdoor humidity (%) and temperature (°C) reading;
// fullScale: the humidity sensor reads full scale. No dew point when
// there is no water vapour to take a logarithm of (humidity 0).
struct DewPoint {
    double evap = 0;
    std::optional<double> point;
};
DewPoint calcdew(double humidity, bool fullScale, double celsius);

// The instant of a station date and time (the station sends no year): the
// year that puts it nearest to now; invalid when the day does not exist in
// that year or month is not 1..12.
QDateTime stationInstant(int day, int month, const QTime& time, const QDateTime& now);
