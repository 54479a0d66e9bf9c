// Rain group (0xBF): the rain rate and the station's rain counter.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/TextMemo.h"
#include "station/WireFormat.h"

#include <array>

using namespace stext;

namespace {

// The rain rate's texts, kept by the reading and the unit.
struct RateTexts {
    double read = 0;
    QString box, big, plain;
};

const RateTexts& rateTexts(const StationContext& p)
{
    struct Key {
        QString reading, runit;
        double rcorr;
        QChar point;
        bool operator==(const Key&) const = default;
    };
    thread_local Memo<RateTexts, Key> kept;
    const QString& reading = p.reading.rdatpeakrain;
    auto make = [&] {
        RateTexts t;
        t.read = number(reading);
        const double r = round(t.read * p.units.rcorr, 2);
        const QString shown = plain(r) % QLatin1Char(' ') % p.units.runit;
        t.box = shown % QLatin1String("/hour");
        t.big = QLatin1String("Peak rainfall Rate ") % shown % QLatin1String("/Hr.");
        t.plain = dotted(r);
        return t;
    };
    return kept.get(make, {reading, p.units.runit, p.units.rcorr, fastnum::localePoint()});
}

void rainRate(StationContext& p)
{
    CurrentConditions& c = p.cc;
    const RateTexts& t = rateTexts(p);
    const AlarmSettings& a = p.alarms;
    if (a.chkARainHi && aboveThreshold(t.read, a.ARainHi))
        RaiseAlarm(p, QStringLiteral("peak rainfall rate is above"),
                   QStringLiteral("the peak rainfall rate is above the alarm threshold"), c.TxtPeakRain);
    c.rawrainr = t.read;
    c.TxtPeakRain.Text = t.box;
    p.big.DisRain = t.big;
    c.WebRainRate = c.TxtPeakRain.Text;
    c.lograinr = c.dumprainr = t.plain;
}

// The rain counter's texts, kept by the reading, the unit, the start digits
// and its month's name.
struct CounterTexts {
    QString raw, log, box, web, plain;
};

CounterTexts makeCounterTexts(const StationContext& p, const QString& month)
{
    const char* d = p.link.digits.gBF;
    CounterTexts t;
    const double counter = number(p.reading.rdattotrain);
    t.raw = plain(counter).trimmed();
    const double total = round(counter * p.units.rcorr, 2);
    t.log = dotted(total);
    const QString since = digits(d, {17, 18}) % QLatin1Char(':') % digits(d, {15, 16});
    // The start date as "March 7", made from the digits (the station sends
    // no year, and day 0 or 29 February must not fail).
    const QString day = intText(int(number(digits(d, {19, 20}))));
    const QString date = month.isEmpty() ? day : month % QLatin1Char(' ') % day;
    t.plain = plain(total);
    const QString amount = t.plain % QLatin1Char(' ') % p.units.runit;
    t.box = QLatin1String("The total accumulated rainfall since ") % since % QLatin1String(" on ") % date
            % QLatin1String(" is ") % amount;
    t.web = amount % QLatin1String(" of rain since ") % since % QLatin1String(" on ") % digits(d, {19, 20})
            % QLatin1String("  ") % month;
    return t;
}

void rainCounter(StationContext& p)
{
    const char* d = p.link.digits.gBF;
    CurrentConditions& c = p.cc;
    struct Key {
        QString reading, runit, month;
        double rcorr;
        QChar point;
        std::array<char, 6> start;
        bool operator==(const Key&) const = default;
    };
    thread_local Memo<CounterTexts, Key> kept;
    const QString& month = monthOf(p, d[22]);
    const Key key{p.reading.rdattotrain, p.units.runit, month, p.units.rcorr, fastnum::localePoint(),
                  {d[15], d[16], d[17], d[18], d[19], d[20]}};
    const CounterTexts& t = kept.get([&] { return makeCounterTexts(p, month); }, key);
    c.rawtotr = t.raw;
    c.lograintot = t.log;
    c.Rmonths = month;
    c.TxtRainTot.Text = t.box;
    c.WebTotRain = t.web;
    c.dumptotr = t.plain;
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
