// Temperature group (0x9F): outdoor and indoor temperature, the station's
// stored outdoor extremes and the heat index.
#include "core/ErrorPolicy.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "core/RecentResults.h"
#include "core/ValueHelpers.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/QuantityTexts.h"
#include "station/WireFormat.h"

#include <array>

using namespace stext;

namespace {

bool negativeSign(char signNibble)
{
    return (wire::hexValue(signNibble) & 8) != 0;
}

void outdoorTemperature(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double celsius = p.decoded.outdoorC.value_or(0);
    const qtext::TemperatureTexts t = qtext::temperatureTexts(celsius, negativeSign(p.digits.g9F[36]), p.units,
                                                              QLatin1String("Temperature "), num::localePoint());
    c.rawostemp = t.raw;
    c.rawNumber.ostemp = t.rawNumber;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts outsideAlarms(QStringLiteral("outside temperature"));
    RaiseRangeAlarms(p, show, outsideAlarms, celsius, a.chkAOuTempHi, a.ATempHi,
                     a.chkAOuTempLo, a.ATempLo, c.Text2[ValueBox::OutdoorTemp]);
    c.Text2[ValueBox::OutdoorTemp].Text = t.box;
    c.Text2Number[ValueBox::OutdoorTemp] = t.boxNumber;
    show.big.txtDisTemp.Text = t.big;
    c.WebOSTemp = c.Text2[ValueBox::OutdoorTemp].Text;
    c.logostemp = c.dumpostemp = t.plain;
}

// One stored extreme: sign nibble (bit 3 the sign, bits 0-2 the tens), units,
// tenths, hours, minutes, day and month digits.
QString makeStoredExtreme(const StationDecoding& p, const char* d, int signTens, int units, int tenths, int hour,
                          int minute, int day, int month)
{
    const int st = wire::hexValue(d[signTens]);
    const bool negative = (st & 8) != 0;
    const double v = number((negative ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(st & 7)
                            + QLatin1Char(d[units]) + QLatin1Char('.') + QLatin1Char(d[tenths]));
    return qtext::temperatureText(qtext::shownTemperature(v, negative, p.units), p.units, num::localePoint())
           + QStringLiteral(" at ") + digits(d, {hour, hour + 1}) + QLatin1Char(':') + digits(d, {minute, minute + 1})
           + QStringLiteral(" on ") + digits(d, {day, day + 1}) + QLatin1Char(' ') + monthOf(p, d[month]);
}

// What a stored extreme's text is made from: its digits, the temperature
// unit, the month's name and the separator. The console repeats the same
// extremes block after block.
struct StoredKey {
    std::array<char, 10> digits{};
    bool fahrenheit = false;
    QString tunit, month;
    char16_t point = 0;
    bool operator==(const StoredKey&) const = default;
};

QString storedExtreme(const StationDecoding& p, const char* d, int signTens, int units, int tenths, int hour,
                      int minute, int day, int month)
{
    const StoredKey key{{d[signTens], d[units], d[tenths], d[hour], d[hour + 1], d[minute], d[minute + 1], d[day],
                         d[day + 1], d[month]},
                        p.units.fahrenheit(),
                        p.units.tunit,
                        monthOf(p, d[month]),
                        num::localePoint().unicode()};
    thread_local RecentResults<StoredKey, QString, 8> texts;
    return texts.get(key, digitsHash(key.digits), [&] { return makeStoredExtreme(p, d, signTens, units, tenths, hour, minute, day, month); });
}

void storedTemperatureExtremes(StationDecoding& p)
{
    const char* d = p.digits.g9F;
    p.cc.TxtOShi.Text = storedExtreme(p, d, 37, 38, 35, 41, 39, 43, 46);
    p.cc.TxtOSLo.Text = storedExtreme(p, d, 47, 48, 45, 51, 49, 53, 56);
}

void heatIndex(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    // The humidity as received: the full-scale case does not apply here.
    const qtext::HeatIndexTexts h = qtext::heatIndexTexts(p.decoded.outdoorC.value_or(0),
                                                          p.decoded.outdoorRH.value_or(0), p.units, num::localePoint());
    if (h.available)
        c.hinative = h.celsius;
    c.rawhind = h.raw;
    c.rawNumber.hind = h.available ? std::optional<double>(h.rawNumber) : std::nullopt;
    c.TxtHeatInd.Text = h.box;
    show.big.DisHI = h.big;
    c.WebHeatInd = h.available ? h.box : QString();
    c.loghind = h.plain;
    c.dumphind = h.available ? h.plain : QString();
}

void indoorTemperature(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double celsius = p.decoded.indoorC.value_or(0);
    const qtext::TemperatureTexts t = qtext::temperatureTexts(celsius, negativeSign(p.digits.g9F[6]), p.units,
                                                              QLatin1String("Indoor Temperature "), num::localePoint());
    c.rawintemp = t.raw;
    c.rawNumber.intemp = t.rawNumber;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts indoorAlarms(QStringLiteral("indoor temperature"));
    RaiseRangeAlarms(p, show, indoorAlarms, celsius, a.chkAInTempHi, a.AItempHi,
                     a.chkAInTempLo, a.AItempLo, c.Text2[ValueBox::IndoorTemp]);
    c.Text2[ValueBox::IndoorTemp].Text = t.box;
    c.Text2Number[ValueBox::IndoorTemp] = t.boxNumber;
    show.big.DisInTemp = t.big;
    c.WebInTemp = c.Text2[ValueBox::IndoorTemp].Text;
    c.dumpintemp = c.logintemp = t.plain;
}

}  // namespace

void Do9FGroup(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in 9F group."));
    bool held = false, failed = false;
    r.step([&] {
        CheckOutTempSensor(p, show);
        held = p.sensors.sensorsok && p.sensors.peoterr;
        failed = !p.sensors.sensorsok;
    });
    if (!held) {
        if (!failed)
            r.step([&] { outdoorTemperature(p, show); });
        r.step([&] { storedTemperatureExtremes(p); });
        if (!failed)
            r.step([&] { heatIndex(p, show); });
    }
    r.step([&] {
        CheckInTempSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.peiterr)
            indoorTemperature(p, show);
    });
}
