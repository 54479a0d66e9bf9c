// Rain group (0xBF): the rain rate and the station's rain counter.
#include "core/ErrorPolicy.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/QuantityTexts.h"
#include "station/WireFormat.h"

using namespace stext;

namespace {

void rainRate(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double read = p.decoded.rainRateMMh.value_or(0);
    const qtext::RainRateTexts t = qtext::rainRateTexts(read, p.units, num::localePoint());
    const AlarmSettings& a = p.alarms;
    if (a.chkARainHi && aboveThreshold(read, a.ARainHi))
        RaiseAlarm(p, show, QStringLiteral("peak rainfall rate is above"),
                   QStringLiteral("the peak rainfall rate is above the alarm threshold"), c.TxtPeakRain);
    c.rawrainr = read;
    c.TxtPeakRain.Text = t.box;
    show.big.DisRain = t.big;
    c.WebRainRate = c.TxtPeakRain.Text;
    c.lograinr = c.dumprainr = t.plain;
}

void rainCounter(StationDecoding& p)
{
    const char* d = p.digits.gBF;
    CurrentConditions& c = p.cc;
    const QString& month = monthOf(p, d[22]);
    const QString since = digits(d, {17, 18}) + QLatin1Char(':') + digits(d, {15, 16});
    const qtext::RainTotalTexts t =
        qtext::rainTotalTexts(p.decoded.rainTotalMM, p.units, since, digits(d, {19, 20}), month, num::localePoint());
    c.rawtotr = t.raw;
    c.rawNumber.totr = t.rawNumber;
    c.lograintot = t.log;
    c.Rmonths = month;
    c.TxtRainTot.Text = t.box;
    c.WebTotRain = t.web;
    c.dumptotr = t.plain;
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
    r.step([&] { rainCounter(p); });
}
