// Temperature group (0x9F): outdoor and indoor temperature, the station's
// stored outdoor extremes and the heat index.
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "core/ValueHelpers.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/TextMemo.h"
#include "station/WireFormat.h"

#include <array>

using namespace stext;

namespace {

bool fahrenheit(const StationContext& p)
{
    return p.units.fTempF == QLatin1String("True");
}

// A temperature in °C shown in the chosen unit: its sign and its value.
struct Shown {
    QString sign;
    double value;
    Precision precision;
};

Shown inChosenUnit(const StationContext& p, double celsius, const QString& stationSign)
{
    if (fahrenheit(p)) {
        const float f = ctof(celsius);
        return {sign(f), f, Precision::Single};
    }
    return {stationSign, celsius, Precision::Double};
}

// A temperature reading's texts, kept by the reading and the unit: its value
// in °C, the raw text, the box (also the page's), the large display's and
// the log's.
struct TemperatureTexts {
    double celsius = 0;
    QString raw, box, big, plain;
};
struct TemperatureKey {
    QString sign, digits, fTempF, tunit;
    QChar point;
    bool operator==(const TemperatureKey&) const = default;
};
using KeptTemperatures = Memo<TemperatureTexts, TemperatureKey>;

const TemperatureTexts& temperatureTexts(KeptTemperatures& kept, const StationContext& p, const QString& sign,
                                         const QString& digits, QLatin1String bigLabel)
{
    auto make = [&] {
        TemperatureTexts t;
        t.celsius = number(sign % digits);
        t.raw = sign % magDot(t.celsius);
        const Shown s = inChosenUnit(p, t.celsius, sign);
        t.box = s.sign % mag(s.value, s.precision) % p.units.tunit;
        t.big = bigLabel % t.box;
        t.plain = s.sign % magDot(s.value, s.precision);
        return t;
    };
    return kept.get(make, {sign, digits, p.units.fTempF, p.units.tunit, fastnum::localePoint()});
}

void outdoorTemperature(StationContext& p)
{
    const ReadingTexts& r = p.reading;
    CurrentConditions& c = p.cc;
    thread_local KeptTemperatures kept;
    const TemperatureTexts& t =
        temperatureTexts(kept, p, r.rdatotempsign, r.rdatotemp, QLatin1String("Temperature "));
    c.rawostemp = t.raw;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts outsideAlarms(QStringLiteral("outside temperature"));
    RaiseRangeAlarms(p, outsideAlarms, t.celsius, a.chkAOuTempHi, a.ATempHi,
                     a.chkAOuTempLo, a.ATempLo, c.Text2[ValueBox::OutdoorTemp]);
    c.Text2[ValueBox::OutdoorTemp].Text = t.box;
    p.big.txtDisTemp.Text = t.big;
    c.WebOSTemp = c.Text2[ValueBox::OutdoorTemp].Text;
    c.logostemp = c.dumpostemp = t.plain;
}

// One stored extreme: sign nibble (bit 3 the sign, bits 0-2 the tens), units,
// tenths, hours, minutes, day and month digits.
QString makeStoredExtreme(const StationContext& p, const char* d, int signTens, int units, int tenths, int hour,
                          int minute, int day, int month);

// The station's stored extremes seldom change: each text is kept beside the
// digits, unit and month name it was made from.
QString storedExtreme(const StationContext& p, const char* d, int signTens, int units, int tenths, int hour,
                      int minute, int day, int month)
{
    struct Key {
        std::array<char, 9> digits;
        QString fTempF, tunit, monthName;
        QChar point;
        bool operator==(const Key&) const = default;
    };
    thread_local TextMemo<Key> kept;
    const Key key{{d[signTens], d[units], d[tenths], d[hour], d[hour + 1], d[minute], d[minute + 1], d[day],
                   d[day + 1]},
                  p.units.fTempF,
                  p.units.tunit,
                  monthOf(p, d[month]),
                  fastnum::localePoint()};
    return kept.get([&] { return makeStoredExtreme(p, d, signTens, units, tenths, hour, minute, day, month); }, key);
}

QString makeStoredExtreme(const StationContext& p, const char* d, int signTens, int units, int tenths, int hour,
                          int minute, int day, int month)
{
    const int st = wire::hexValue(d[signTens]);
    const QString stationSign = (st & 8) ? QStringLiteral("-") : QStringLiteral("+");
    const double v = number(stationSign + QString::number(st & 7) + QLatin1Char(d[units]) + QLatin1Char('.')
                            + QLatin1Char(d[tenths]));
    const Shown s = inChosenUnit(p, v, stationSign);
    return s.sign + mag(s.value, s.precision) + p.units.tunit + QStringLiteral(" at ")
           + digits(d, {hour, hour + 1}) + QLatin1Char(':') + digits(d, {minute, minute + 1})
           + QStringLiteral(" on ") + digits(d, {day, day + 1}) + QLatin1Char(' ') + monthOf(p, d[month]);
}

void storedTemperatureExtremes(StationContext& p)
{
    const char* d = p.link.digits.g9F;
    p.cc.TxtOShi.Text = storedExtreme(p, d, 37, 38, 35, 41, 39, 43, 46);
    p.cc.TxtOSLo.Text = storedExtreme(p, d, 47, 48, 45, 51, 49, 53, 56);
}

// The heat index in °F of a temperature in °F and a relative humidity.
double heatIndexF(double F, double R)
{
    const double F2 = F * F, F3 = F2 * F, R2 = R * R, R3 = R2 * R;
    return 16.923 + 0.185212 * F + 5.37941 * R - 0.100254 * F * R + 0.00941695 * F2 + 0.00728898 * R2
           + 0.000345372 * F2 * R - 0.000814971 * F * R2 + 0.0000102102 * F2 * R2 - 0.000038646 * F3
           + 0.0000291583 * R3 + 0.00000142721 * F3 * R + 0.000000197483 * F * R3
           - 0.0000000218429 * F3 * R2 + 0.000000000843296 * F2 * R3 - 0.0000000000481975 * F3 * R3;
}

// The heat index's texts, kept by the readings and the unit. Below 20 °C
// there is none.
struct HeatIndexTexts {
    bool available = false;
    double celsius = 0;
    QString raw, box, big, plain;
};

HeatIndexTexts makeHeatIndexTexts(const StationContext& p)
{
    const ReadingTexts& r = p.reading;
    const double T = number(r.rdatotempsign % r.rdatotemp);
    if (T < 20)
        return {false, 0, {}, QStringLiteral("n.a."), QStringLiteral("Heat Index n.a."), QStringLiteral("n.a.")};
    HeatIndexTexts h;
    h.available = true;
    const double HI = heatIndexF(T * 9 / 5 + 32, number(r.rdathumidity));
    h.celsius = round((HI - 32) * 5 / 9, 1);
    h.raw = (h.celsius > 0 ? QStringLiteral("+") : QStringLiteral("-")) % magDot(h.celsius);
    const double shown = fahrenheit(p) ? round(HI, 1) : h.celsius;
    const double judged = fahrenheit(p) ? HI : h.celsius;
    const QString s = judged > 0 ? QStringLiteral("+") : QStringLiteral("-");
    h.box = s % mag(shown) % p.units.tunit;
    h.big = QLatin1String("Heat Index ") % h.box;
    h.plain = s % magDot(shown);
    return h;
}

void heatIndex(StationContext& p)
{
    const ReadingTexts& r = p.reading;
    CurrentConditions& c = p.cc;
    struct Key {
        QString sign, digits, humidity, fTempF, tunit;
        QChar point;
        bool operator==(const Key&) const = default;
    };
    thread_local Memo<HeatIndexTexts, Key> kept;
    const Key key{r.rdatotempsign, r.rdatotemp, r.rdathumidity, p.units.fTempF, p.units.tunit,
                  fastnum::localePoint()};
    const HeatIndexTexts& h = kept.get([&] { return makeHeatIndexTexts(p); }, key);
    if (h.available)
        c.hinative = h.celsius;
    c.rawhind = h.raw;
    c.TxtHeatInd.Text = h.box;
    p.big.DisHI = h.big;
    c.WebHeatInd = h.available ? h.box : QString();
    c.loghind = h.plain;
    c.dumphind = h.available ? h.plain : QString();
}

void indoorTemperature(StationContext& p)
{
    const ReadingTexts& r = p.reading;
    CurrentConditions& c = p.cc;
    thread_local KeptTemperatures kept;
    const TemperatureTexts& t =
        temperatureTexts(kept, p, r.rdatitempsign, r.rdatitemp, QLatin1String("Indoor Temperature "));
    c.rawintemp = t.raw;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts indoorAlarms(QStringLiteral("indoor temperature"));
    RaiseRangeAlarms(p, indoorAlarms, t.celsius, a.chkAInTempHi, a.AItempHi,
                     a.chkAInTempLo, a.AItempLo, c.Text2[ValueBox::IndoorTemp]);
    c.Text2[ValueBox::IndoorTemp].Text = t.box;
    p.big.DisInTemp = t.big;
    c.WebInTemp = c.Text2[ValueBox::IndoorTemp].Text;
    c.dumpintemp = c.logintemp = t.plain;
}

}  // namespace

void Do9FGroup(StationContext& p)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in 9F group."));
    bool held = false, failed = false;
    r.step([&] {
        CheckOutTempSensor(p);
        held = p.sensors.sensorsok && p.sensors.peoterr;
        failed = !p.sensors.sensorsok;
    });
    if (!held) {
        if (!failed)
            r.step([&] { outdoorTemperature(p); });
        r.step([&] { storedTemperatureExtremes(p); });
        if (!failed)
            r.step([&] { heatIndex(p); });
    }
    r.step([&] {
        CheckInTempSensor(p);
        if (p.sensors.sensorsok && !p.sensors.peiterr)
            indoorTemperature(p);
    });
}
