// Rain group (0xBF): the rain rate and the station's rain counter.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/WireFormat.h"

using namespace stext;

namespace {

void rainRate(StationContext& p)
{
    CurrentConditions& c = p.cc;
    const double rate = number(p.reading.rdatpeakrain);
    const AlarmSettings& a = p.settings.alarms;
    if (a.chkARainHi && aboveThreshold(rate, a.ARainHi))
        RaiseAlarm(p, QStringLiteral("peak rainfall rate is above"),
                   QStringLiteral("the peak rainfall rate is above the alarm threshold"), c.TxtPeakRain);
    const double r = round(rate * p.units.rcorr, 2);
    c.rawrainr = rate;
    const QString shown = plain(r) + QLatin1Char(' ') + p.units.runit;
    c.TxtPeakRain.Text = shown + QStringLiteral("/hour");
    p.big.DisRain = QStringLiteral("Peak rainfall Rate ") + shown + QStringLiteral("/Hr.");
    c.WebRainRate = c.TxtPeakRain.Text;
    c.lograinr = c.dumprainr = dotted(r);
}

void rainCounter(StationContext& p)
{
    const char* d = p.link.digits.gBF;
    CurrentConditions& c = p.cc;
    const double counter = number(p.reading.rdattotrain);
    c.rawtotr = plain(counter).trimmed();
    const double total = round(counter * p.units.rcorr, 2);
    c.lograintot = dotted(total);
    c.Rmonths = monthOf(p, d[22]);
    const QString since = digits(d, {17, 18}) + QLatin1Char(':') + digits(d, {15, 16});
    // The start date as "March 7", made from the digits (the station sends
    // no year, and day 0 or 29 February must not fail).
    const QString day = QString::number(int(number(digits(d, {19, 20}))));
    const QString date = c.Rmonths.isEmpty() ? day : c.Rmonths + QLatin1Char(' ') + day;
    const QString amount = plain(total) + QLatin1Char(' ') + p.units.runit;
    c.TxtRainTot.Text = QStringLiteral("The total accumulated rainfall since ") + since + QStringLiteral(" on ") + date
                        + QStringLiteral(" is ") + amount;
    c.WebTotRain = amount + QStringLiteral(" of rain since ") + since + QStringLiteral(" on ") + digits(d, {19, 20})
                   + QStringLiteral("  ") + c.Rmonths;
    c.dumptotr = plain(total);
}

}  // namespace

void DoBFGroup(StationContext& p)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in BF group."));
    r.step([&] {
        CheckRainSensor(p);
        if (p.sensors.sensorsok && !p.sensors.pernerr)
            rainRate(p);
    });
    r.step([&] { rainCounter(p); });
}
