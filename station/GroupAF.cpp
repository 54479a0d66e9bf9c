// Barometer, forecast and dew point group (0xAF).
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"
#include "core/ValueHelpers.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/QuantityTexts.h"
#include "station/WireFormat.h"

#include <cmath>

using namespace stext;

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
        dew.point = round(d, 1);
    return dew;
}

namespace {

void barometer(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    // A trend digit other than 1, 2 or 4 leaves the last trend.
    switch (p.digits.gAF[13]) {
    case '1': c.btrends = QStringLiteral("Rising"), c.dumptrend = QStringLiteral("2"); break;
    case '2': c.btrends = QStringLiteral("Steady"), c.dumptrend = QStringLiteral("1"); break;
    case '4': c.btrends = QStringLiteral("Falling"), c.dumptrend = QStringLiteral("0"); break;
    default: break;
    }
    c.TxtBarTrend.Text = c.btrends;
    show.big.txtDisBarTrend.Text = c.btrends;
    c.WebBarTrend = c.logbtrend = c.btrends;

    const double hPa = p.decoded.pressureHPa;
    const qtext::PressureTexts t = qtext::pressureTexts(hPa, p.units, num::localePoint());
    c.rawbaro = t.raw;
    c.rawNumber.baro = t.rawNumber;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts pressureAlarms(QStringLiteral("barometric pressure"));
    RaiseRangeAlarms(p, show, pressureAlarms, hPa, a.chkABarHi, a.ABarHi,
                     a.chkABarLo, a.ABarLo, c.Text2[ValueBox::Barometer]);
    c.Text2[ValueBox::Barometer].Text = t.box;
    c.Text2Number[ValueBox::Barometer] = t.boxNumber;
    show.big.txtDisBar.Text = c.Text2[ValueBox::Barometer].Text;
    c.WebBaro = c.Text2[ValueBox::Barometer].Text;
    c.logbaro = c.dumpbaro = t.plain;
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

void dewPointUnavailable(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const QString na = QStringLiteral("n.a.");
    c.Text2[ValueBox::DewPoint].Text = na;
    c.Text2Number[ValueBox::DewPoint] = {};
    show.big.DisDew = QStringLiteral("Dew Point n.a.");
    c.WebDewPoint.clear();
    c.rawdew.clear();
    c.rawNumber.dew.reset();
    c.dumpdew.clear();
    c.logdew = na;
    c.rawwetbulb.clear();
    c.rawNumber.wetbulb.reset();
    for (int i : {13, 14, 15})
        show.additional.Text[i].Text = na;
    c.wetbulbBoxNumber = {};
}

// The wet bulb (°C, single precision) of the outdoor temperature T, the dew
// point Td, the vapour pressure and the pressure.
float wetBulb(double T, double Td, double evap, double hPa)
{
    const double gamma = 0.00066 * hPa;
    const double delta = 4098 * evap / ((Td + 237.7) * (Td + 237.7));
    return float((gamma * T + delta * Td) / (gamma + delta));
}

// A single-precision value rounded to one decimal, as that decimal.
double tenths(float v)
{
    return round(round(v, 1, Precision::Single), 1);
}

// The wet bulb, its depression below the outdoor temperature and the base of
// convective cloud (OstrelAdditional 13 to 15).
void wetBulbTexts(StationDecoding& p, StationDisplaySink& show, double T, double Td, double evap)
{
    CurrentConditions& c = p.cc;
    const QChar point = num::localePoint();
    float tw = wetBulb(T, Td, evap, p.decoded.pressureHPa);
    c.rawwetbulb = sign(tw) % magDot(tenths(tw));
    c.rawNumber.wetbulb = signedDot(!(tw >= 0), tenths(tw));
    if (p.units.fahrenheit())
        tw = ctof(tw);
    const double w = tenths(tw);
    show.additional.Text[13].Text = sign(tw) % num::text(std::fabs(w), Precision::Double, point) % p.units.tunit;
    const double shownW = num::shownValue(std::fabs(w));
    c.wetbulbBoxNumber = {!(tw >= 0) && shownW != 0 ? -shownW : shownW, point};

    // Wet-bulb depression: the temperature as its box shows it (one decimal,
    // in the chosen unit) less the shown wet bulb.
    const qtext::ShownTemperature shown =
        qtext::shownTemperature(T, wire::hexValue(p.digits.g9F[36]) & 8, p.units);
    const double shownTemp = (shown.sign == QLatin1String("-") ? -1 : 1) * round(std::fabs(shown.value), 1);
    const double depression = round(shownTemp - w, 1);
    show.additional.Text[14].Text = sign(depression) % num::text(std::fabs(depression), Precision::Double, point)
                                 % p.units.tunit;

    // Height of the base of convective cloud.
    const double metres = (T - Td) * 125;
    show.additional.Text[15].Text = QString::number(qint64(std::floor(metres))) % QLatin1String(" meters.")
                                 % QLatin1String(" (") % QString::number(qint64(std::floor(metres * 3.28)))
                                 % QLatin1String(" feet)");
}

void dewPoint(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double T = p.decoded.outdoorC.value_or(0);
    const DewPoint dew = calcdew(p.decoded.outdoorRH.value_or(0), p.decoded.outdoorRHFullScale, T);
    c.Evap = dew.evap;
    if (!dew.point) {
        dewPointUnavailable(p, show);
        return;
    }
    const double d = *dew.point;
    c.dewnative = d;
    const qtext::TemperatureTexts t =
        qtext::temperatureTexts(d, d < 0, p.units, QLatin1String("Dew Point "), num::localePoint());
    c.rawdew = t.raw;
    c.rawNumber.dew = t.rawNumber;
    wetBulbTexts(p, show, T, d, dew.evap);

    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts dewAlarms(QStringLiteral("dew point"));
    RaiseRangeAlarms(p, show, dewAlarms, d, a.chkADewHi, a.ADewHi,
                     a.chkADewLo, a.ADewLo, c.Text2[ValueBox::DewPoint]);
    if (a.chkADewCur && d >= T)
        RaiseAlarm(p, show, QStringLiteral("the temperature and dew point are equal"),
                   QStringLiteral("the temperature and dew point are equal"), c.Text2[ValueBox::DewPoint], DewAlarmColour, &c.Text2[ValueBox::OutdoorTemp]);

    c.Text2[ValueBox::DewPoint].Text = t.box;
    c.Text2Number[ValueBox::DewPoint] = t.boxNumber;
    c.WebDewPoint = c.Text2[ValueBox::DewPoint].Text;
    show.big.DisDew = t.big;
    c.logdew = c.dumpdew = t.plain;
}

void forecast(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    MainWindowLive& f = show.live;
    const int code = p.decoded.outlook;
    c.dumpoutlook = QString::number(code);
    auto picture = [&](bool MainWindowLive::*which) {
        f.PicSunny = f.PicCloudy = f.PicPartly = f.PicRain = f.PicSnow = f.PicStorm = false;
        f.*which = true;
    };
    switch (code) {
    case 1:
        picture(&MainWindowLive::PicSunny);
        f.Label17.Caption = c.WebForecast = QStringLiteral("Sunny");
        break;
    case 2:
        picture(&MainWindowLive::PicCloudy);
        f.Label17.Caption = c.WebForecast = QStringLiteral("Cloudy");
        break;
    case 4:
        picture(&MainWindowLive::PicPartly);
        f.Label17.Caption = QStringLiteral("Part cloudy");
        c.WebForecast = QStringLiteral("Partly Cloudy");
        break;
    case 8: {
        const bool cold = c.rawNumber.ostemp.value_or(0) <= 1 && c.Text2[ValueBox::OutdoorTemp].Text != QLatin1String("Error");
        if (cold) {
            picture(&MainWindowLive::PicSnow);
            f.Label17.Caption = c.WebForecast = QStringLiteral("Snow/Sleet");
        } else {
            picture(&MainWindowLive::PicRain);
            f.Label17.Caption = c.WebForecast = QStringLiteral("Rain");
        }
        if (p.decoded.pressureTrend == 4 && c.dewnative > 16) {
            picture(&MainWindowLive::PicStorm);
            f.Label17.Caption = c.WebForecast = QStringLiteral("Storm");
        }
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
    r.step([&] { forecast(p, show); });
}
