#include "records/TodayExtremes.h"

#include "core/NumberText.h"
#include "records/DayForms.h"
#include "station/FastNumber.h"

#include <algorithm>

namespace {

using dayforms::minuteOf;
using records::put;

// Each of today's boxes and station-unit texts keeps its text in its own
// slot, so the texts are made only when an extreme, its time or the units
// changed.
struct TodaySlots {
    dayforms::TemperatureSlot tempMax, tempMin, dewMax, dewMin, hiMax, chillMin, inMax, inMin;
    dayforms::HumiditySlot humMax, humMin;
    dayforms::ScaledSlot rainMax, barMax, barMin;
    dayforms::GustSlot gustMax;
    dayforms::RawSlot rawTempMax, rawTempMin, rawDewMax, rawDewMin, rawHiMax, rawChillMin, rawInMax, rawInMin,
        rawRainMax, rawBarMax, rawBarMin, rawGustMax;
    records::Kept<QString, double, QChar> direction;
};

TodaySlots& todaySlots()
{
    thread_local TodaySlots s;
    return s;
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
bool raise(double reading, double& extreme, QString& time, const QString& logtime)
{
    if (reading < extreme)
        return false;
    extreme = reading;
    put(time, minuteOf(logtime));
    return true;
}

bool lower(double reading, double& extreme, QString& time, const QString& logtime)
{
    if (reading > extreme)
        return false;
    extreme = reading;
    put(time, minuteOf(logtime));
    return true;
}

const QString& degreesText(double degrees, QChar point)
{
    return todaySlots().direction.get(
        [&] { return fastnum::text(degrees, num::Precision::Single, point) + QStringLiteral("\u00B0"); }, degrees,
        point);
}

// Dew point highest and lowest, heat index highest; inside, the wind chill.
void dewPointAndHeatIndex(ExtremesContext& c, QChar point)
{
    DayExtremes& e = c.ext;
    const UnitState& u = c.units;
    TodaySlots& k = todaySlots();

    raise(c.cc.dewnative, e.maxdew, e.maxdewtime, c.clock.logtime);
    put(e.rawdewmax, dayforms::rawSigned(k.rawDewMax, e.maxdew));
    put(c.boxes.Text1.Text, dayforms::temperature(k.dewMax, e.maxdew, e.maxdewtime, u, point));
    lower(c.cc.dewnative, e.mindew, e.mindewtime, c.clock.logtime);
    put(e.rawdewmin, dayforms::rawSigned(k.rawDewMin, e.mindew));
    put(c.boxes.Text2.Text, dayforms::temperature(k.dewMin, e.mindew, e.mindewtime, u, point));

    auto rebuildHeatIndex = [&e, &k] {
        e.rawhimax = e.maxhi == -999 ? QString() : dayforms::rawSigned(k.rawHiMax, e.maxhi);
    };
    rebuildHeatIndex();
    if (c.cc.loghind != QLatin1String("n.a.")) {
        raise(c.cc.hinative, e.maxhi, e.maxhitime, c.clock.logtime);
        rebuildHeatIndex();
        put(c.boxes.Text4.Text, dayforms::temperature(k.hiMax, e.maxhi, e.maxhitime, u, point));
    }

    if (windGate(c)) {
        lower(c.cc.chillnative, e.minwc, e.minwctime, c.clock.logtime);
        put(e.rawchillmin, dayforms::rawSigned(k.rawChillMin, e.minwc));
        put(c.boxes.Text3.Text, dayforms::temperature(k.chillMin, e.minwc, e.minwctime, u, point));
    }
}

}  // namespace

namespace today {

void outdoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoterr, c.checks.CheckOutTempSensor))
        return;
    DayExtremes& e = c.ext;
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    const double t = present(c.reading.outdoorC);
    if (raise(t, e.maxtemp, e.maxtemptime, c.clock.logtime))
        put(e.TxtTempMax.Text, dayforms::temperature(k.tempMax, e.maxtemp, e.maxtemptime, c.units, point));
    put(e.rawdouthitemp, dayforms::rawSigned(k.rawTempMax, e.maxtemp));
    if (lower(t, e.mintemp, e.mintemptime, c.clock.logtime))
        put(e.TxtTempMin.Text, dayforms::temperature(k.tempMin, e.mintemp, e.mintemptime, c.units, point));
    put(e.rawdoutlotemp, dayforms::rawSigned(k.rawTempMin, e.mintemp));

    if (gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        dewPointAndHeatIndex(c, point);
}

void outdoorHumidity(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peoherr, c.checks.CheckOutHumSensor))
        return;
    DayExtremes& e = c.ext;
    const double h = present(c.reading.outdoorRHShown());
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    raise(h, e.maxhum, e.maxhumtime, c.clock.logtime);
    put(e.TxtHumMax.Text, dayforms::humidity(k.humMax, e.maxhum, e.maxhumtime, point));
    lower(h, e.minhum, e.minhumtime, c.clock.logtime);
    put(e.TxtHumMin.Text, dayforms::humidity(k.humMin, e.minhum, e.minhumtime, point));
}

void gust(ExtremesContext& c)
{
    if (!windGate(c))
        return;
    DayExtremes& e = c.ext;
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    if (raise(present(c.reading.gustMS), e.maxwind, e.maxwindtime, c.clock.logtime))
        put(e.maxwindir, degreesText(c.cc.exwindir, point));
    put(e.rawwindmax, dayforms::rawGust(k.rawGustMax, e.maxwind));
    put(e.TxtGustMax.Text, dayforms::gust(k.gustMax, e.maxwind, e.maxwindir, e.maxwindtime, c.units, point));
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
        put(e.maxraintime, minuteOf(c.clock.logtime));
    }
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    put(e.rawrainratemax, dayforms::rawPlain(k.rawRainMax, e.maxrain));
    put(e.TxtRainMax.Text, dayforms::rainRate(k.rainMax, e.maxrain, e.maxraintime, c.units, point));
}

void barometer(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::pebarerr, c.checks.CheckBaroSensor))
        return;
    DayExtremes& e = c.ext;
    const double b = c.reading.pressureHPa;
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    raise(b, e.maxbar, e.maxbartime, c.clock.logtime);
    put(e.rawmaxbar, dayforms::rawPlain(k.rawBarMax, e.maxbar));
    put(e.TxtBarMax.Text, dayforms::pressure(k.barMax, e.maxbar, e.maxbartime, c.units, point));
    lower(b, e.minbar, e.minbartime, c.clock.logtime);
    put(e.rawminbar, dayforms::rawPlain(k.rawBarMin, e.minbar));
    put(e.TxtBarMin.Text, dayforms::pressure(k.barMin, e.minbar, e.minbartime, c.units, point));
}

void indoorTemperature(ExtremesContext& c)
{
    if (!gate(c.sensors, &SensorStatus::peiterr, c.checks.CheckInTempSensor))
        return;
    DayExtremes& e = c.ext;
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    const double t = present(c.reading.indoorC);
    if (raise(t, e.maxintemp, e.maxintemptime, c.clock.logtime))
        put(c.boxes.Text5.Text, dayforms::temperature(k.inMax, e.maxintemp, e.maxintemptime, c.units, point));
    put(e.rawdinhitemp, dayforms::rawSigned(k.rawInMax, e.maxintemp));
    if (lower(t, e.minintemp, e.minintemptime, c.clock.logtime))
        put(c.boxes.Text6.Text, dayforms::temperature(k.inMin, e.minintemp, e.minintemptime, c.units, point));
    put(e.rawdinlotemp, dayforms::rawSigned(k.rawInMin, e.minintemp));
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
    TodaySlots& k = todaySlots();
    const QChar point = num::localePoint();
    const float g = float(present(c.reading.gustMS));
    if (float(e.maxwind) <= g) {
        e.maxwind = present(c.reading.gustMS);
        e.maxwindtime = c.clock.logtime.left(5);
        put(e.maxwindir, degreesText(c.cc.exwindir, point));
    }
    put(e.TxtGustMax.Text, dayforms::gust(k.gustMax, e.maxwind, e.maxwindir, e.maxwindtime, c.units, point));
    if (c.sensors.sensorsok && c.cc.chillnative <= e.minwc) {
        e.minwc = c.cc.chillnative;
        put(e.minwctime, minuteOf(c.clock.logtime));
    }
    put(c.boxes.Text3.Text, dayforms::temperature(k.chillMin, e.minwc, e.minwctime, c.units, point));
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
    today::setStartValues(e);
    if (ResYesterday)
        ResYesterday();
}
