// Temperature group (0x9F): outdoor and indoor temperature, the station's
// stored outdoor extremes and the heat index.
#include "core/ErrorPolicy.h"
#include "core/NumberText.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "station/WireFormat.h"

#include <cmath>

namespace {

bool negativeSign(char signNibble)
{
    return (wire::hexValue(signNibble) & 8) != 0;
}

// The number with the station's sign: a zero signed negative is -0.
double withSign(double v, bool negative)
{
    return negative ? -std::fabs(v) : std::fabs(v);
}

void outdoorTemperature(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double celsius = p.decoded.outdoorC.value_or(0);
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts outsideAlarms(QStringLiteral("outside temperature"));
    RaiseRangeAlarms(p, show, outsideAlarms, celsius, a.chkAOuTempHi, a.ATempHi, a.chkAOuTempLo, a.ATempLo,
                     c.marks[ValueBox::OutdoorTemp].alarm);
    c.outdoorTemp.set(withSign(celsius, negativeSign(p.digits.g9F[36])), p.units);
}

// One stored extreme: sign nibble (bit 3 the sign, bits 0-2 the tens), units,
// tenths, hours, minutes, day and month digits.
void storedExtreme(StationDecoding& p, qty::StationTemperatureRecord& r, int signTens, int units, int tenths,
                   int hour, int minute, int day, int month)
{
    const char* d = p.digits.g9F;
    const int st = wire::hexValue(d[signTens]);
    const bool negative = (st & 8) != 0;
    const double v = num::val((negative ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(st & 7)
                              + QLatin1Char(d[units]) + QLatin1Char('.') + QLatin1Char(d[tenths]));
    r.set(withSign(v, negative), p.units);
    r.when = {wire::consoleDigits(d, {hour, hour + 1}), wire::consoleDigits(d, {minute, minute + 1}),
              wire::consoleDigits(d, {day, day + 1}), wire::hexValue(d[month])};
}

void storedTemperatureExtremes(StationDecoding& p)
{
    storedExtreme(p, p.cc.stationHigh, 37, 38, 35, 41, 39, 43, 46);
    storedExtreme(p, p.cc.stationLow, 47, 48, 45, 51, 49, 53, 56);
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

// The heat index of the outdoor temperature and the humidity as received (the
// full-scale case does not apply here): none below 20 °C.
void heatIndex(StationDecoding& p)
{
    qty::HeatIndex& h = p.cc.heatIndex;
    const double T = p.decoded.outdoorC.value_or(0);
    if (T < 20) {
        h.show(qty::State::NotAvailable);
        return;
    }
    const double HI = heatIndexF(T * 9 / 5 + 32, p.decoded.outdoorRH.value_or(0));
    h.set(num::roundHalfEven((HI - 32) * 5 / 9, 1), p.units);
    h.fahrenheit = HI;
}

void indoorTemperature(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double celsius = p.decoded.indoorC.value_or(0);
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts indoorAlarms(QStringLiteral("indoor temperature"));
    RaiseRangeAlarms(p, show, indoorAlarms, celsius, a.chkAInTempHi, a.AItempHi, a.chkAInTempLo, a.AItempLo,
                     c.marks[ValueBox::IndoorTemp].alarm);
    c.indoorTemp.set(withSign(celsius, negativeSign(p.digits.g9F[6])), p.units);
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
            r.step([&] { heatIndex(p); });
    }
    r.step([&] {
        CheckInTempSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.peiterr)
            indoorTemperature(p, show);
    });
}
