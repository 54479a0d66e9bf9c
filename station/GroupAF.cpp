// Barometer, forecast and dew point group (0xAF).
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

DewPoint calcdew(double humidity, bool fullScale, double celsius)
{
    double rh = std::trunc(humidity);
    if (rh == 97 && fullScale)
        rh = 100;
    const float T = float(celsius);
    const double es = 6.11 * std::pow(10.0, 7.5 * T / (237.7 + T));
    DewPoint dew;
    dew.evap = es * rh / 100;
    // Without water vapour (humidity 0) there is no dew point.
    if (!(dew.evap > 0) || !std::isfinite(dew.evap))
        return dew;
    const double l = std::log(dew.evap);
    const double d = (237.7 * l - 430.22) / (19.08 - l);
    if (std::isfinite(d))
        dew.point = num::roundHalfEven(d, 1);
    return dew;
}

namespace {

void barometer(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    // A trend digit other than 1, 2 or 4 leaves the last trend.
    const char trend = p.digits.gAF[13];
    if (trend == '1' || trend == '2' || trend == '4')
        c.pressureTrend.set(trend - '0', p.units);
    else
        c.pressureTrend.error = false;

    const double hPa = p.decoded.pressureHPa;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts pressureAlarms(QStringLiteral("barometric pressure"));
    RaiseRangeAlarms(p, show, pressureAlarms, hPa, a.chkABarHi, a.ABarHi, a.chkABarLo, a.ABarLo,
                     c.marks[ValueBox::Barometer].alarm);
    c.pressure.set(hPa, p.units);
}

// False when the outdoor temperature or humidity may not be used now.
bool dewPointSensorsOk(StationDecoding& p, StationDisplaySink& show)
{
    SensorStatus& s = p.sensors;
    if (s.peoterr)
        return false;
    CheckOutTempSensor(p, show);
    if (!s.sensorsok || s.peoterr || s.peoherr)
        return false;
    CheckOutHumSensor(p, show);
    return s.sensorsok && !s.peoherr;
}

// The wet bulb (°C, single precision) of the outdoor temperature T, the dew
// point Td, the vapour pressure and the pressure.
float wetBulb(double T, double Td, double evap, double hPa)
{
    const double gamma = 0.00066 * hPa;
    const double delta = 4098 * evap / ((Td + 237.7) * (Td + 237.7));
    return float((gamma * T + delta * Td) / (gamma + delta));
}

void dewPoint(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double T = p.decoded.outdoorC.value_or(0);
    const DewPoint dew = calcdew(p.decoded.outdoorRH.value_or(0), p.decoded.outdoorRHFullScale, T);
    if (!dew.point) {
        c.dewPoint.show(qty::State::NotAvailable);
        c.wetBulb.show(qty::State::NotAvailable);
        return;
    }
    const double d = *dew.point;
    // The wet bulb, and what its depression and the cloud base are made of:
    // the outdoor temperature with the station's sign.
    c.wetBulb.set(wetBulb(T, d, dew.evap, p.decoded.pressureHPa), p.units);
    c.wetBulb.outdoorC = (wire::hexValue(p.digits.g9F[36]) & 8) ? -std::fabs(T) : std::fabs(T);
    c.wetBulb.dewC = d;

    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts dewAlarms(QStringLiteral("dew point"));
    RaiseRangeAlarms(p, show, dewAlarms, d, a.chkADewHi, a.ADewHi, a.chkADewLo, a.ADewLo,
                     c.marks[ValueBox::DewPoint].alarm);
    if (a.chkADewCur && d >= T)
        RaiseAlarm(p, show, QStringLiteral("the temperature and dew point are equal"),
                   QStringLiteral("the temperature and dew point are equal"), c.marks[ValueBox::DewPoint].alarm,
                   AlarmMark::DewRaised, &c.marks[ValueBox::OutdoorTemp].alarm);
    // A dew point rounded to -0 is shown without its sign.
    c.dewPoint.set(d == 0 ? 0.0 : d, p.units);
}

// The forecast code, and the picture and words of a code the program knows.
void forecast(StationDecoding& p)
{
    CurrentConditions& c = p.cc;
    const int code = p.decoded.outlook;
    c.forecast.code = code;
    using qty::Outlook;
    switch (code) {
    case 1: c.forecast.outlook = Outlook::Sunny; break;
    case 2: c.forecast.outlook = Outlook::Cloudy; break;
    case 4: c.forecast.outlook = Outlook::PartlyCloudy; break;
    case 8: {
        // Snow at 1 °C or less, unless the temperature shows an error; a
        // storm with a falling barometer and a dew point above 16 °C.
        const bool cold = qty::stationNumber(c.outdoorTemp).value_or(0) <= 1 && !c.outdoorTemp.error;
        c.forecast.outlook = cold ? Outlook::SnowSleet : Outlook::Rain;
        if (p.decoded.pressureTrend == 4 && c.dewPoint.value > 16)
            c.forecast.outlook = Outlook::Storm;
        break;
    }
    default:
        break;
    }
}

}  // namespace

void DoAFGroup(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in AF group."));
    r.step([&] {
        CheckBaroSensor(p, show);
        if (p.sensors.sensorsok && !p.sensors.pebarerr)
            barometer(p, show);
    });
    bool usable = false;
    r.step([&] { usable = dewPointSensorsOk(p, show); });
    if (usable)
        r.step([&] { dewPoint(p, show); });
    r.step([&] { forecast(p); });
}
