#include "records/TodayExtremes.h"

#include "core/NumberText.h"
#include "records/DayForms.h"

#include <algorithm>

namespace {

using dayforms::minuteOf;
using dayforms::show;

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
bool raise(double reading, double& extreme, QString& time, const QString& logtime)
{
    if (reading < extreme)
        return false;
    extreme = reading;
    time = minuteOf(logtime);
    return true;
}

bool lower(double reading, double& extreme, QString& time, const QString& logtime)
{
    if (reading > extreme)
        return false;
    extreme = reading;
    time = minuteOf(logtime);
    return true;
}

QString degreesText(double degrees)
{
    return num::display(degrees, num::Precision::Single) + QStringLiteral("\u00B0");
}

// Dew point highest and lowest, heat index highest; inside, the wind chill.
void dewPointAndHeatIndex(ExtremesContext& c)
{
    DayExtremes& e = c.ext;
    const UnitState& u = c.units;

    raise(c.cc.dewnative, e.maxdew, e.maxdewtime, c.clock.logtime);
    e.rawdewmax = dayforms::rawSigned(e.maxdew);
    e.rawNumber.dewMax = dayforms::rawValue(e.maxdew);
    show(c.boxes.Text1, e.boxNumber.dewMax, dayforms::temperatureBox(e.maxdew, e.maxdewtime, u));
    lower(c.cc.dewnative, e.mindew, e.mindewtime, c.clock.logtime);
    e.rawdewmin = dayforms::rawSigned(e.mindew);
    e.rawNumber.dewMin = dayforms::rawValue(e.mindew);
    show(c.boxes.Text2, e.boxNumber.dewMin, dayforms::temperatureBox(e.mindew, e.mindewtime, u));

    auto rebuildHeatIndex = [&e] {
        e.rawhimax = e.maxhi == -999 ? QString() : dayforms::rawSigned(e.maxhi);
        e.rawNumber.hiMax = e.maxhi == -999 ? std::optional<double>() : dayforms::rawValue(e.maxhi);
    };
    rebuildHeatIndex();
    if (c.cc.loghind != QLatin1String("n.a.")) {
        raise(c.cc.hinative, e.maxhi, e.maxhitime, c.clock.logtime);
        rebuildHeatIndex();
        show(c.boxes.Text4, e.boxNumber.hiMax, dayforms::temperatureBox(e.maxhi, e.maxhitime, u));
    }

    if (windGate(c)) {
        lower(c.cc.chillnative, e.minwc, e.minwctime, c.clock.logtime);
        e.rawchillmin = dayforms::rawSigned(e.minwc);
        e.rawNumber.chillMin = dayforms::rawValue(e.minwc);
        show(c.boxes.Text3, e.boxNumber.chillMin, dayforms::temperatureBox(e.minwc, e.minwctime, u));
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
    if (raise(t, e.maxtemp, e.maxtemptime, c.clock.logtime))
        show(e.TxtTempMax, e.boxNumber.tempMax, dayforms::temperatureBox(e.maxtemp, e.maxtemptime, c.units));
    e.rawdouthitemp = dayforms::rawSigned(e.maxtemp);
    e.rawNumber.tempMax = dayforms::rawValue(e.maxtemp);
    if (lower(t, e.mintemp, e.mintemptime, c.clock.logtime))
        show(e.TxtTempMin, e.boxNumber.tempMin, dayforms::temperatureBox(e.mintemp, e.mintemptime, c.units));
    e.rawdoutlotemp = dayforms::rawSigned(e.mintemp);
    e.rawNumber.tempMin = dayforms::rawValue(e.mintemp);

    if (gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        dewPointAndHeatIndex(c);
}

void outdoorHumidity(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        return;
    DayExtremes& e = c.ext;
    const double h = present(c.reading.outdoorRHShown());
    raise(h, e.maxhum, e.maxhumtime, c.clock.logtime);
    show(e.TxtHumMax, e.boxNumber.humMax, dayforms::humidityBox(e.maxhum, e.maxhumtime));
    lower(h, e.minhum, e.minhumtime, c.clock.logtime);
    show(e.TxtHumMin, e.boxNumber.humMin, dayforms::humidityBox(e.minhum, e.minhumtime));
}

void gust(ExtremesContext& c)
{
    if (!windGate(c))
        return;
    DayExtremes& e = c.ext;
    if (raise(present(c.reading.gustMS), e.maxwind, e.maxwindtime, c.clock.logtime))
        e.maxwindir = degreesText(c.cc.exwindir);
    e.rawwindmax = dayforms::rawGust(e.maxwind);
    e.rawNumber.windmax = dayforms::rawGustValue(e.maxwind);
    show(e.TxtGustMax, e.boxNumber.gustMax, dayforms::gustBox(e.maxwind, e.maxwindir, e.maxwindtime, c.units));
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
        e.maxraintime = minuteOf(c.clock.logtime);
    }
    e.rawrainratemax = dayforms::rawPlain(e.maxrain);
    e.rawNumber.rainratemax = dayforms::rawValue(e.maxrain);
    show(e.TxtRainMax, e.boxNumber.rainMax, dayforms::rainRateBox(e.maxrain, e.maxraintime, c.units));
}

void barometer(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pebarerr, c.checks.CheckBaroSensor))
        return;
    DayExtremes& e = c.ext;
    const double b = c.reading.pressureHPa;
    raise(b, e.maxbar, e.maxbartime, c.clock.logtime);
    e.rawmaxbar = dayforms::rawPlain(e.maxbar);
    e.rawNumber.maxbar = dayforms::rawValue(e.maxbar);
    show(e.TxtBarMax, e.boxNumber.barMax, dayforms::pressureBox(e.maxbar, e.maxbartime, c.units));
    lower(b, e.minbar, e.minbartime, c.clock.logtime);
    e.rawminbar = dayforms::rawPlain(e.minbar);
    e.rawNumber.minbar = dayforms::rawValue(e.minbar);
    show(e.TxtBarMin, e.boxNumber.barMin, dayforms::pressureBox(e.minbar, e.minbartime, c.units));
}

void indoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peiterr, c.checks.CheckInTempSensor))
        return;
    DayExtremes& e = c.ext;
    const double t = present(c.reading.indoorC);
    if (raise(t, e.maxintemp, e.maxintemptime, c.clock.logtime))
        show(c.boxes.Text5, e.boxNumber.inMax, dayforms::temperatureBox(e.maxintemp, e.maxintemptime, c.units));
    e.rawdinhitemp = dayforms::rawSigned(e.maxintemp);
    e.rawNumber.inMax = dayforms::rawValue(e.maxintemp);
    if (lower(t, e.minintemp, e.minintemptime, c.clock.logtime))
        show(c.boxes.Text6, e.boxNumber.inMin, dayforms::temperatureBox(e.minintemp, e.minintemptime, c.units));
    e.rawdinlotemp = dayforms::rawSigned(e.minintemp);
    e.rawNumber.inMin = dayforms::rawValue(e.minintemp);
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
    if (c.clock.logtime.isEmpty() || !fullystarted)
        return false;
    if (!windGate(c))
        return false;
    DayExtremes& e = c.ext;
    const float g = float(present(c.reading.gustMS));
    if (float(e.maxwind) <= g) {
        e.maxwind = present(c.reading.gustMS);
        e.maxwindtime = c.clock.logtime.left(5);
        e.maxwindir = degreesText(c.cc.exwindir);
    }
    show(e.TxtGustMax, e.boxNumber.gustMax, dayforms::gustBox(e.maxwind, e.maxwindir, e.maxwindtime, c.units));
    if (c.sensors.sensorsok && c.cc.chillnative <= e.minwc) {
        e.minwc = c.cc.chillnative;
        e.minwctime = minuteOf(c.clock.logtime);
    }
    show(c.boxes.Text3, e.boxNumber.chillMin, dayforms::temperatureBox(e.minwc, e.minwctime, c.units));
    return true;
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
    e.boxNumber = {};  // none of the emptied boxes shows a number
    today::setStartValues(e);
    if (ResYesterday)
        ResYesterday();
}
