// Wind record and the block's wind group (0xCF).
#include "core/ErrorPolicy.h"
#include "core/NumberText.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/ReadingNumbers.h"
#include "station/SensorChecks.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/WireFormat.h"

#include <cmath>

namespace {

enum class Source { Record, Block };

void gust(StationDecoding& p, StationDisplaySink& show, Source src)
{
    CurrentConditions& c = p.cc;
    MainWindowLive& f = show.live;
    const UnitState& u = p.units;
    const double gust = p.decoded.gustMS.value_or(0);

    const AlarmSettings& a = p.alarms;
    if (a.chkAWindHi && aboveThreshold(gust, a.AWindHi)) {
        RaiseAlarm(p, show, QStringLiteral("wind speed is above"), QStringLiteral("the wind speed is above the alarm threshold"),
                   c.marks[ValueBox::Gust].alarm);
        if (src == Source::Block)
            p.alarm.windalarm = true;
    }

    const double rounded = num::roundHalfEven(gust, 1);
    if (rounded >= c.rawpeakgust)
        c.rawpeakgust = rounded;

    // The peaks are kept in the unit shown: since the last graph point (and
    // its twin in m/s) and since the last page.
    const double g = qty::shownSpeed(gust, u);
    const bool calm = qty::calm(g);
    if (calm) {
        c.gust.set(gust, u, qty::State::Calm);
        f.Gauge1Value = 0;
    } else {
        if (g >= c.peakgust) {
            c.peakgust = g;
            c.peakgustms = gust;
        }
        if (g >= c.webpeakgust)
            c.webpeakgust = g;
        c.gust.set(gust, u);
        c.gust.peak = c.peakgust;
        c.gust.pagePeak = c.webpeakgust;
        // Whole numbers, halves to the even neighbour.
        if (g > num::roundHalfEven(f.Gauge1Max, 0)) {
            f.Gauge1Max = num::roundHalfEven(g + 1, 0);
            f.gaugeTop = f.Gauge1Max;
        }
        f.Gauge1Value = g;
    }
    if (p.alarm.windalarm)
        p.alarm.alarmGust.set(gust, u, calm ? qty::State::Calm : qty::State::Value);

    const double mph = num::roundHalfEven(gust * 2.23693, 1);
    if (mph >= c.wupeakgust)
        c.wupeakgust = mph;
}

void average(StationDecoding& p)
{
    const double avg = p.decoded.avgMS.value_or(0);
    const bool calm = qty::calm(qty::shownSpeed(avg, p.units));
    p.cc.averageWind.set(avg, p.units, calm ? qty::State::Calm : qty::State::Value);
}

// A direction, and its compass sector when it names one (a direction on a
// sector's edge keeps the last one found).
void setDirection(qty::Direction& d, double degrees, const UnitState& u)
{
    d.set(degrees, u);
    if (const int s = qty::compassSector(degrees); s >= 0)
        d.sector = s;
}

void directions(StationDecoding& p, Source src)
{
    CurrentConditions& c = p.cc;
    setDirection(c.gustDirection, p.decoded.gustDeg.value_or(0), p.units);
    c.gustDirection.digits = p.decoded.gustDegDigits;
    c.gustDirection.fromWindRecord = src == Source::Record;
    setDirection(c.averageDirection, p.decoded.avgDeg.value_or(0), p.units);
}

// The console's highest gust: speed digits 18, 15 and 16 (tenths), its
// direction's, time's and day's digits, month; flagged by a wind record.
void consoleHighestGust(StationDecoding& p, Source src, const char* d)
{
    qty::StationGustRecord& g = p.cc.stationGust;
    g.set(num::val(wire::digitText(d, {18, 15}) + QLatin1Char('.') + QLatin1Char(d[16])), p.units);
    g.direction = wire::consoleDigits(d, {19, 20, 17});
    g.when = {wire::consoleDigits(d, {23, 24}), wire::consoleDigits(d, {21, 22}), wire::consoleDigits(d, {25, 26}),
              wire::hexValue(d[28])};
    g.flagged = src == Source::Record && (wire::hexValue(d[51]) & 2);
}

// False when the outdoor temperature may not be used for the wind chill.
bool chillAllowed(StationDecoding& p, StationDisplaySink& show)
{
    if (p.sensors.peoterr)
        return false;
    CheckOutTempSensor(p, show);
    return p.sensors.sensorsok && !p.sensors.peoterr;
}

// The program's formula, one decimal: never above the temperature.
double computedChill(double T, double averageMS)
{
    const double V = averageMS * 3.6;
    const double v16 = std::pow(V, 0.16);
    const double C = 13.12 + 0.6215 * T - 11.37 * v16 + 0.3965 * T * v16;
    return C > T ? T : C;
}

void windChill(StationDecoding& p, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    double celsius;
    bool negative;
    if (p.settings.units.newchill) {
        // From the outdoor temperature and the average wind as last shown
        // (calm counts as 0).
        const double C = computedChill(qty::stationNumber(c.outdoorTemp).value_or(0), qty::speedNumber(c.averageWind));
        negative = C < 0;
        celsius = num::roundHalfEven(C, 1);
    } else {
        // The console's own chill, whole degrees.
        negative = (wire::hexValue(d[43]) & 2) != 0;
        celsius = num::val((negative ? QStringLiteral("-") : QStringLiteral("+")) + QLatin1Char(d[33]) + QLatin1Char(d[34]));
    }
    c.chill.set(negative ? -std::fabs(celsius) : std::fabs(celsius), p.units);
    c.chill.fromWindRecord = src == Source::Record;
}

// Steps 4 to 11 of either wind decoder, once its sensor check passed.
void applyWind(StationDecoding& p, StationDisplaySink& show, Routine& r, Source src, const char* d)
{
    r.step([&] { gust(p, show, src); });
    r.step([&] { average(p); });
    r.step([&] { directions(p, src); });
    r.step([&] { consoleHighestGust(p, src, d); });
}

// Step 12: the wind chill, unless the outdoor temperature may not be used.
// True when it was made.
bool applyChill(StationDecoding& p, StationDisplaySink& show, Routine& r, Source src, const char* d)
{
    bool allowed = false;
    r.step([&] { allowed = chillAllowed(p, show); });
    if (allowed)
        r.step([&] { windChill(p, src, d); });
    return allowed;
}

}  // namespace

bool DoBlockCFGroup(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in CF Group."));
    const char* d = p.digits.gCF;
    if (p.run.fullystarted) {
        r.step([&] { p.cc.lowBattery = (wire::hexValue(d[47]) & 8) != 0; });
        bool ok = false;
        r.step([&] {
            CheckWindSensor2(p, show);
            ok = p.sensors.sensorsok && !p.sensors.pecfgerr;
        });
        if (ok) {
            applyWind(p, show, r, Source::Block, d);
            return applyChill(p, show, r, Source::Block, d);
        }
    }
    return false;
}

WindRecordWind DoWGGroup(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted)
        return WindRecordWind::NotStarted;
    if (!show.windows.isLoaded(Form::OstrelBIG))
        show.windows.load(Form::OstrelBIG);
    Routine r(p.policy, QStringLiteral(" encountered in WG group."));
    const char* d = p.digits.gWR;
    bool ok = false;
    r.step([&] {
        CheckWindSensor(p, show);
        ok = p.sensors.sensorsok && !p.sensors.pewgerr && !p.sensors.pecfgerr;
    });
    if (!ok)
        return WindRecordWind::Refused;
    applyWind(p, show, r, Source::Record, d);
    return WindRecordWind::Applied;
}

void DoWGChill(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in WG group."));
    applyChill(p, show, r, Source::Record, p.digits.gWR);
}

void restateGustPeaks(CurrentConditions& c, const UnitState& u)
{
    // As the gust decoder keeps them: the gust in display units to one
    // decimal, and no peak below 0.2 (calm).
    auto shown = [&u](double ms) {
        const double g = qty::shownSpeed(ms, u);
        return qty::calm(g) ? 0.0 : g;
    };
    c.peakgust = shown(c.peakgustms);
    c.webpeakgust = shown(c.rawpeakgust);
}
