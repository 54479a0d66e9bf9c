#include "records/TodayExtremes.h"

#include "core/NumberText.h"
#include "records/DayForms.h"
#include "station/FastNumber.h"

namespace {

using dayforms::minuteOf;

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

// Maxima move on a reading equal to them, minima too: the time is that of
// the latest equal reading.
bool raise(double reading, double& extreme, QString& time, const QString& now)
{
    if (reading < extreme)
        return false;
    extreme = reading;
    time = now;
    return true;
}

bool lower(double reading, double& extreme, QString& time, const QString& now)
{
    if (reading > extreme)
        return false;
    extreme = reading;
    time = now;
    return true;
}

QString degreesText(double degrees)
{
    return fastnum::text(degrees, num::Precision::Single, num::localePoint()) + QStringLiteral("\u00B0");
}

// Dew point highest and lowest, heat index highest; inside, the wind chill.
void dewPointAndHeatIndex(ExtremesContext& c)
{
    DayExtremes& e = c.ext;
    const QString now = minuteOf(c.clock.logtime);
    const UnitState& u = c.units;

    raise(c.cc.dewnative, e.maxdew, e.maxdewtime, now);
    e.rawdewmax = dayforms::rawSigned(e.maxdew);
    c.boxes.Text1.Text = dayforms::temperature(e.maxdew, e.maxdewtime, u);
    lower(c.cc.dewnative, e.mindew, e.mindewtime, now);
    e.rawdewmin = dayforms::rawSigned(e.mindew);
    c.boxes.Text2.Text = dayforms::temperature(e.mindew, e.mindewtime, u);

    auto rebuildHeatIndex = [&e] { e.rawhimax = e.maxhi == -999 ? QString() : dayforms::rawSigned(e.maxhi); };
    rebuildHeatIndex();
    if (c.cc.loghind != QLatin1String("n.a.")) {
        raise(c.cc.hinative, e.maxhi, e.maxhitime, now);
        rebuildHeatIndex();
        c.boxes.Text4.Text = dayforms::temperature(e.maxhi, e.maxhitime, u);
    }

    if (windGate(c)) {
        lower(c.cc.chillnative, e.minwc, e.minwctime, now);
        e.rawchillmin = dayforms::rawSigned(e.minwc);
        c.boxes.Text3.Text = dayforms::temperature(e.minwc, e.minwctime, u);
    }
}

}  // namespace

namespace today {

void outdoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoterr, c.checks.CheckOutTempSensor))
        return;
    DayExtremes& e = c.ext;
    const QString now = minuteOf(c.clock.logtime);
    const double t = fastnum::val(c.reading.rdatotempsign + c.reading.rdatotemp);
    if (raise(t, e.maxtemp, e.maxtemptime, now))
        e.TxtTempMax.Text = dayforms::temperature(e.maxtemp, e.maxtemptime, c.units);
    e.rawdouthitemp = dayforms::rawSigned(e.maxtemp);
    if (lower(t, e.mintemp, e.mintemptime, now))
        e.TxtTempMin.Text = dayforms::temperature(e.mintemp, e.mintemptime, c.units);
    e.rawdoutlotemp = dayforms::rawSigned(e.mintemp);

    if (gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        dewPointAndHeatIndex(c);
}

void outdoorHumidity(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        return;
    DayExtremes& e = c.ext;
    const QString now = minuteOf(c.clock.logtime);
    const double h = fastnum::val(c.cc.logoshum);
    raise(h, e.maxhum, e.maxhumtime, now);
    e.TxtHumMax.Text = dayforms::humidity(e.maxhum, e.maxhumtime);
    lower(h, e.minhum, e.minhumtime, now);
    e.TxtHumMin.Text = dayforms::humidity(e.minhum, e.minhumtime);
}

void gust(ExtremesContext& c)
{
    if (!windGate(c))
        return;
    DayExtremes& e = c.ext;
    if (raise(fastnum::val(c.reading.rdatwindgs), e.maxwind, e.maxwindtime, minuteOf(c.clock.logtime)))
        e.maxwindir = degreesText(c.cc.exwindir);
    e.rawwindmax = dayforms::rawGust(e.maxwind);
    e.TxtGustMax.Text = dayforms::gust(e.maxwind, e.maxwindir, e.maxwindtime, c.units);
}

void rainRate(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pernerr, c.checks.CheckRainSensor))
        return;
    DayExtremes& e = c.ext;
    // Only a strictly higher rate moves it: the time is that of the first
    // reading of that size.
    const double r = fastnum::val(c.reading.rdatpeakrain);
    if (r > e.maxrain) {
        e.maxrain = r;
        e.maxraintime = minuteOf(c.clock.logtime);
    }
    e.rawrainratemax = dayforms::rawPlain(e.maxrain);
    e.TxtRainMax.Text = dayforms::rainRate(e.maxrain, e.maxraintime, c.units);
}

void barometer(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pebarerr, c.checks.CheckBaroSensor))
        return;
    DayExtremes& e = c.ext;
    const QString now = minuteOf(c.clock.logtime);
    const double b = fastnum::val(c.reading.rdatbarometer);
    raise(b, e.maxbar, e.maxbartime, now);
    e.rawmaxbar = dayforms::rawPlain(e.maxbar);
    e.TxtBarMax.Text = dayforms::pressure(e.maxbar, e.maxbartime, c.units);
    lower(b, e.minbar, e.minbartime, now);
    e.rawminbar = dayforms::rawPlain(e.minbar);
    e.TxtBarMin.Text = dayforms::pressure(e.minbar, e.minbartime, c.units);
}

void indoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peiterr, c.checks.CheckInTempSensor))
        return;
    DayExtremes& e = c.ext;
    const QString now = minuteOf(c.clock.logtime);
    const double t = fastnum::val(c.reading.rdatitempsign + c.reading.rdatitemp);
    if (raise(t, e.maxintemp, e.maxintemptime, now))
        c.boxes.Text5.Text = dayforms::temperature(e.maxintemp, e.maxintemptime, c.units);
    e.rawdinhitemp = dayforms::rawSigned(e.maxintemp);
    if (lower(t, e.minintemp, e.minintemptime, now))
        c.boxes.Text6.Text = dayforms::temperature(e.minintemp, e.minintemptime, c.units);
    e.rawdinlotemp = dayforms::rawSigned(e.minintemp);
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

void UpdateGustChill(ExtremesContext& c, bool fullystarted, const std::function<void()>& UpdateWindHistory)
{
    if (c.clock.logtime.isEmpty() || !fullystarted)
        return;
    if (!windGate(c))
        return;
    DayExtremes& e = c.ext;
    const float g = float(fastnum::val(c.reading.rdatwindgs));
    if (float(e.maxwind) <= g) {
        e.maxwind = fastnum::val(c.reading.rdatwindgs);
        e.maxwindtime = c.clock.logtime.left(5);
        e.maxwindir = degreesText(c.cc.exwindir);
    }
    e.TxtGustMax.Text = dayforms::gust(e.maxwind, e.maxwindir, e.maxwindtime, c.units);
    if (c.sensors.sensorsok && c.cc.chillnative <= e.minwc) {
        e.minwc = c.cc.chillnative;
        e.minwctime = minuteOf(c.clock.logtime);
    }
    c.boxes.Text3.Text = dayforms::temperature(e.minwc, e.minwctime, c.units);
    if (UpdateWindHistory)
        UpdateWindHistory();
}

void ResetTodayExtremes(DayExtremes& e, AdditionalTodayBoxes boxes, const std::function<void()>& ResYesterday)
{
    for (TextBox* b : {&e.TxtTempMax, &e.TxtTempMin, &e.TxtHumMax, &e.TxtHumMin, &e.TxtRainMax, &e.TxtBarMax,
                       &e.TxtBarMin, &e.TxtGustMax})
        b->Text.clear();
    boxes.Text1.Text.clear();
    boxes.Text2.Text.clear();
    boxes.Text3.Text.clear();
    boxes.Text4.Text = dayforms::NoValidData;
    boxes.Text5.Text.clear();
    boxes.Text6.Text.clear();
    today::setStartValues(e);
    if (ResYesterday)
        ResYesterday();
}
