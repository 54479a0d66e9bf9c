#pragma once
// The group decoders: each applies one group of a good record to the current
// conditions, the value boxes and the large-text and additional-data windows.
// Each runs under the routine error policy with its own ending and leaves
// DuplicateError to its caller.
#include <QDateTime>
#include <QString>
#include <optional>

struct StationDecoding;
struct StationDisplaySink;

// The time group in two parts, around what follows a valid station date
// (StationHooks::afterStationTime): its time and date, then, with a valid
// date and once start-up is complete, its humidity.
void Do8FGroup(StationDecoding& p, StationDisplaySink& show);
void Do8FHumidity(StationDecoding& p, StationDisplaySink& show);
void Do9FGroup(StationDecoding& p, StationDisplaySink& show);       // temperatures and heat index
void DoAFGroup(StationDecoding& p, StationDisplaySink& show);       // barometer, dew point, wet bulb, forecast
void DoBFGroup(StationDecoding& p, StationDisplaySink& show);       // rain rate and the station's rain counter
// The block's wind group; ProcessBlock follows it. True when it made the wind
// chill: the block has been decoded fully, and lone wind records count.
bool DoBlockCFGroup(StationDecoding& p, StationDisplaySink& show);

// The separate wind record in two parts, around what follows its wind
// (StationHooks::afterWindRecord): its wind, then, when that was applied, its
// wind chill. The dispatcher runs them once a block has been processed
// (fullstartup) and clears dworkingb after both unless the record came
// before start-up.
enum class WindRecordWind {
    NotStarted,  // before start-up: nothing applied
    Refused,     // the wind check failed or an error is pending: nothing applied
    Applied,
};
WindRecordWind DoWGGroup(StationDecoding& p, StationDisplaySink& show);
void DoWGChill(StationDecoding& p, StationDisplaySink& show);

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

// The wall-clock time (platform/WallClock.h) of a station date and time (the
// station sends no year): the year that puts it nearest to now, the
// computer's wall-clock time; invalid when the day does not exist in that
// year or month is not 1..12.
QDateTime stationInstant(int day, int month, const QTime& time, const QDateTime& now);
