#include "records/TodayExtremes.h"

#include "formatting/ReadingFormat.h"

namespace {

using records::Box;

// A box now shows its extreme, set at time, in the units of this block.
void show(ExtremesContext& c, Box b, double value, const QString& time, const QString& direction = {})
{
    c.ext.today.set(b, value, time, c.units, direction);
}

// A sensor gate: the flag clear before the check, the check passed and the
// flag still clear after it. A reading the decoders held back (its flag set)
// is checked again all the same, so a fault that persists is reported in
// this block: the per-block processing clears the held-back flags at its
// end, and the fault would otherwise never be reported.
bool gate(SensorStatus& s, bool SensorStatus::*flag, const std::function<void()>& check)
{
    const bool heldBack = s.*flag;
    if (check)
        check();
    else
        s.sensorsok = true;
    return !heldBack && s.sensorsok && !(s.*flag);
}

// The wind sensor: the separate wind record's, then the block's wind group;
// both are checked, so both can confirm a fault held back.
bool windGate(ExtremesContext& c)
{
    const bool record = gate(c.sensors, &SensorStatus::pewgerr, c.checks.CheckWindSensor);
    const bool group = gate(c.sensors, &SensorStatus::pecfgerr, c.checks.CheckWindSensor2);
    return record && group;
}

// A value whose sensor gate passed: the console sent it.
double present(const std::optional<double>& v)
{
    return v.value_or(0);
}

// Maxima move on a reading equal to them, minima too: the time is the
// minute of the latest equal reading.
bool raise(double reading, double& extreme, QString& time, const StationClock& clock)
{
    if (reading < extreme)
        return false;
    extreme = reading;
    time = fmt::clockMinute(clock);
    return true;
}

bool lower(double reading, double& extreme, QString& time, const StationClock& clock)
{
    if (reading > extreme)
        return false;
    extreme = reading;
    time = fmt::clockMinute(clock);
    return true;
}

// Dew point highest and lowest, heat index highest; inside, the wind chill.
void dewPointAndHeatIndex(ExtremesContext& c)
{
    DayExtremes& e = c.ext;
    const CurrentConditions& cc = c.cc;

    raise(cc.dewPoint.value, e.maxdew, e.maxdewtime, c.clock);
    e.taken.dewMax = e.maxdew;
    show(c, Box::DewMax, e.maxdew, e.maxdewtime);
    lower(cc.dewPoint.value, e.mindew, e.mindewtime, c.clock);
    e.taken.dewMin = e.mindew;
    show(c, Box::DewMin, e.mindew, e.mindewtime);

    auto takeHeatIndex = [&e] { e.taken.hiMax = e.maxhi == -999 ? std::optional<double>() : e.maxhi; };
    takeHeatIndex();
    // Not while the heat index is below its threshold (a sensor error since
    // leaves the number it had).
    if (!(cc.heatIndex.is(qty::State::NotAvailable) && !cc.heatIndex.error)) {
        raise(cc.heatIndex.value, e.maxhi, e.maxhitime, c.clock);
        takeHeatIndex();
        show(c, Box::HiMax, e.maxhi, e.maxhitime);
    }

    if (windGate(c)) {
        lower(cc.chill.value, e.minwc, e.minwctime, c.clock);
        e.taken.chillMin = e.minwc;
        show(c, Box::ChillMin, e.minwc, e.minwctime);
    }
}

}  // namespace

namespace today {

void outdoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoterr, c.checks.CheckOutTempSensor))
        return;
    DayExtremes& e = c.ext;
    const double t = present(c.reading.outdoorC);
    if (raise(t, e.maxtemp, e.maxtemptime, c.clock))
        show(c, Box::TempMax, e.maxtemp, e.maxtemptime);
    e.taken.tempMax = e.maxtemp;
    if (lower(t, e.mintemp, e.mintemptime, c.clock))
        show(c, Box::TempMin, e.mintemp, e.mintemptime);
    e.taken.tempMin = e.mintemp;

    if (gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        dewPointAndHeatIndex(c);
}

void outdoorHumidity(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        return;
    DayExtremes& e = c.ext;
    const double h = present(c.reading.outdoorRHShown());
    raise(h, e.maxhum, e.maxhumtime, c.clock);
    show(c, Box::HumMax, e.maxhum, e.maxhumtime);
    lower(h, e.minhum, e.minhumtime, c.clock);
    show(c, Box::HumMin, e.minhum, e.minhumtime);
}

void gust(ExtremesContext& c)
{
    if (!windGate(c))
        return;
    DayExtremes& e = c.ext;
    if (raise(present(c.reading.gustMS), e.maxwind, e.maxwindtime, c.clock))
        e.maxwindir = fmt::extremeDirection(c.cc.gustDirection.value);
    e.taken.windMax = e.maxwind;
    show(c, Box::GustMax, e.maxwind, e.maxwindtime, e.maxwindir);
}

void rainRate(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pernerr, c.checks.CheckRainSensor))
        return;
    DayExtremes& e = c.ext;
    // Only a strictly higher rate moves it: the time is that of the first
    // reading of that size.
    const double r = present(c.reading.rainRateMMh);
    if (r > e.maxrain) {
        e.maxrain = r;
        e.maxraintime = fmt::clockMinute(c.clock);
    }
    e.taken.rainRateMax = e.maxrain;
    show(c, Box::RainMax, e.maxrain, e.maxraintime);
}

void barometer(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pebarerr, c.checks.CheckBaroSensor))
        return;
    DayExtremes& e = c.ext;
    const double b = c.reading.pressureHPa;
    raise(b, e.maxbar, e.maxbartime, c.clock);
    e.taken.barMax = e.maxbar;
    show(c, Box::BarMax, e.maxbar, e.maxbartime);
    lower(b, e.minbar, e.minbartime, c.clock);
    e.taken.barMin = e.minbar;
    show(c, Box::BarMin, e.minbar, e.minbartime);
}

void indoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peiterr, c.checks.CheckInTempSensor))
        return;
    DayExtremes& e = c.ext;
    const double t = present(c.reading.indoorC);
    if (raise(t, e.maxintemp, e.maxintemptime, c.clock))
        show(c, Box::InMax, e.maxintemp, e.maxintemptime);
    e.taken.inMax = e.maxintemp;
    if (lower(t, e.minintemp, e.minintemptime, c.clock))
        show(c, Box::InMin, e.minintemp, e.minintemptime);
    e.taken.inMin = e.minintemp;
}

void setStartValues(DayExtremes& e)
{
    e.maxtemp = -999;
    e.mintemp = 999;
    e.maxhum = -999;
    e.minhum = 999;
    e.maxrain = -999;
    e.maxbar = -999;
    e.minbar = 9999;
    e.maxwind = -999;
    e.raintoday = 0;
    e.maxdew = -999;
    e.mindew = 999;
    e.minintemp = 999;
    e.maxintemp = -999;
    e.minwc = 999;
    e.maxhi = -999;
}

}  // namespace today

bool UpdateGustChill(ExtremesContext& c, bool fullystarted)
{
    if (!c.clock.sent() || !fullystarted)
        return false;
    if (!windGate(c))
        return false;
    DayExtremes& e = c.ext;
    const float g = float(present(c.reading.gustMS));
    if (float(e.maxwind) <= g) {
        e.maxwind = present(c.reading.gustMS);
        e.maxwindtime = fmt::clockMinute(c.clock);
        e.maxwindir = fmt::extremeDirection(c.cc.gustDirection.value);
    }
    show(c, Box::GustMax, e.maxwind, e.maxwindtime, e.maxwindir);
    if (c.sensors.sensorsok && c.cc.chill.value <= e.minwc) {
        e.minwc = c.cc.chill.value;
        e.minwctime = fmt::clockMinute(c.clock);
    }
    show(c, Box::ChillMin, e.minwc, e.minwctime);
    return true;
}

void ResetTodayExtremes(DayExtremes& e, const std::function<void()>& ResYesterday)
{
    // Rain today's box keeps its text.
    for (const Box b : {Box::TempMax, Box::TempMin, Box::HumMax, Box::HumMin, Box::RainMax, Box::BarMax, Box::BarMin,
                        Box::GustMax, Box::DewMax, Box::DewMin, Box::ChillMin, Box::InMax, Box::InMin})
        e.today[b].shows = qty::Shows::Nothing;
    e.today[Box::HiMax].shows = qty::Shows::NoValidData;
    today::setStartValues(e);
    if (ResYesterday)
        ResYesterday();
}
