// Barometer, forecast and dew point group (0xAF).
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "core/ValueHelpers.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/WireFormat.h"

#include <cmath>

using namespace stext;

std::optional<double> calcdew(StationContext& p)
{
    const StationReading& r = p.reading;
    double rh = std::trunc(number(r.rdathumidity));
    if (rh == 97 && (wire::hexValue(p.link.digits.g8F[65]) & 1))
        rh = 100;  // full scale
    const float T = float(number(r.rdatotempsign + r.rdatotemp));
    const double es = 6.11 * std::pow(10.0, 7.5 * T / (237.7 + T));
    const double evap = es * rh / 100;
    p.cc.Evap = evap;
    // Without water vapour (humidity 0) there is no dew point.
    if (!(evap > 0) || !std::isfinite(evap))
        return std::nullopt;
    const double l = std::log(evap);
    const double d = (237.7 * l - 430.22) / (19.08 - l);
    if (!std::isfinite(d))
        return std::nullopt;
    return round(d, 1);
}

namespace {

bool fahrenheit(const StationContext& p)
{
    return p.units.fTempF == QLatin1String("True");
}

void barometer(StationContext& p)
{
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    // A trend digit other than 1, 2 or 4 leaves the last trend.
    switch (p.link.digits.gAF[13]) {
    case '1': c.btrends = QStringLiteral("Rising"), c.dumptrend = QStringLiteral("2"); break;
    case '2': c.btrends = QStringLiteral("Steady"), c.dumptrend = QStringLiteral("1"); break;
    case '4': c.btrends = QStringLiteral("Falling"), c.dumptrend = QStringLiteral("0"); break;
    default: break;
    }
    c.TxtBarTrend.Text = c.btrends;
    p.big.txtDisBarTrend.Text = c.btrends;
    c.WebBarTrend = c.logbtrend = c.btrends;

    double pressure = number(r.rdatbarometer);
    c.rawbaro = magDot(pressure);
    const AlarmSettings& a = p.settings.alarms;
    RaiseRangeAlarms(p, QStringLiteral("barometric pressure"), pressure, a.chkABarHi, a.ABarHi,
                     a.chkABarLo, a.ABarLo, c.Text2[3]);
    pressure = round(pressure * p.units.bcorr, 2);
    c.Text2[3].Text = mag(pressure) + QLatin1Char(' ') + p.units.bunit;
    p.big.txtDisBar.Text = c.Text2[3].Text;
    c.WebBaro = c.Text2[3].Text;
    c.logbaro = c.dumpbaro = magDot(pressure);
}

// False when the outdoor temperature or humidity may not be used now.
bool dewPointSensorsOk(StationContext& p)
{
    SensorStatus& s = p.sensors;
    if (s.peoterr)
        return false;
    CheckOutTempSensor(p);
    if (!s.sensorsok || s.peoterr || s.peoherr)
        return false;
    CheckOutHumSensor(p);
    return s.sensorsok && !s.peoherr;
}

void dewPointUnavailable(StationContext& p)
{
    CurrentConditions& c = p.cc;
    const QString na = QStringLiteral("n.a.");
    c.Text2[5].Text = na;
    p.big.DisDew = QStringLiteral("Dew Point n.a.");
    c.WebDewPoint.clear();
    c.rawdew.clear();
    c.dumpdew.clear();
    c.logdew = na;
    c.rawwetbulb.clear();
    for (int i : {13, 14, 15})
        p.additional.Text[i].Text = na;
}

void dewPoint(StationContext& p)
{
    const std::optional<double> dew = calcdew(p);
    if (!dew) {
        dewPointUnavailable(p);
        return;
    }
    const double d = *dew;
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    const QString s = sign(d);
    c.dewnative = d;
    c.rawdew = s + magDot(d);
    const double Td = d;

    // Wet bulb, °C.
    const double gamma = 0.00066 * number(r.rdatbarometer);
    const double delta = 4098 * c.Evap / ((Td + 237.7) * (Td + 237.7));
    const double T = number(c.rawostemp);
    float tw = float((gamma * T + delta * Td) / (gamma + delta));
    // A single-precision value rounded to one decimal, as that decimal.
    auto tenths = [](float v) { return round(round(v, 1, Precision::Single), 1); };
    c.rawwetbulb = sign(tw) + magDot(tenths(tw));
    if (fahrenheit(p))
        tw = ctof(tw);
    const double w = tenths(tw);
    p.additional.Text[13].Text = sign(tw) + mag(w) + p.units.tunit;

    // Wet-bulb depression: the shown temperature less the shown wet bulb.
    const double shownTemp = number(helpers::repcomma(c.Text2[0].Text));
    const double depression = round(shownTemp - w, 1);
    p.additional.Text[14].Text = sign(depression) + mag(depression) + p.units.tunit;

    // Height of the base of convective cloud.
    const double metres = (T - Td) * 125;
    p.additional.Text[15].Text = QString::number(qint64(std::floor(metres))) + QStringLiteral(" meters.")
                                 + QStringLiteral(" (") + QString::number(qint64(std::floor(metres * 3.28)))
                                 + QStringLiteral(" feet)");

    const AlarmSettings& a = p.settings.alarms;
    RaiseRangeAlarms(p, QStringLiteral("dew point"), d, a.chkADewHi, a.ADewHi,
                     a.chkADewLo, a.ADewLo, c.Text2[5]);
    if (a.chkADewCur && d >= number(r.rdatotempsign + r.rdatotemp))
        RaiseAlarm(p, QStringLiteral("the temperature and dew point are equal"),
                   QStringLiteral("the temperature and dew point are equal"), c.Text2[5], DewAlarmColour, &c.Text2[0]);

    QString shownSign = s;
    double v = d;
    Precision prec = Precision::Double;
    if (fahrenheit(p)) {
        v = ctof(c.dewnative);
        shownSign = sign(v);
        prec = Precision::Single;
    }
    c.Text2[5].Text = shownSign + mag(v, prec) + p.units.tunit;
    c.WebDewPoint = c.Text2[5].Text;
    p.big.DisDew = QStringLiteral("Dew Point ") + c.Text2[5].Text;
    c.logdew = c.dumpdew = shownSign + magDot(v, prec);
}

void forecast(StationContext& p)
{
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    MainWindowLive& f = p.live;
    const int code = int(number(r.rdatoutlook));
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
        const bool cold = number(c.rawostemp) <= 1 && c.Text2[0].Text != QLatin1String("Error");
        if (cold) {
            picture(&MainWindowLive::PicSnow);
            f.Label17.Caption = c.WebForecast = QStringLiteral("Snow/Sleet");
        } else {
            picture(&MainWindowLive::PicRain);
            f.Label17.Caption = c.WebForecast = QStringLiteral("Rain");
        }
        if (number(r.rdatbarotrend) == 4 && c.dewnative > 16) {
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

void DoAFGroup(StationContext& p)
{
    if (!p.run.fullystarted)
        return;
    Routine r(p.policy, QStringLiteral(" encountered in AF group."));
    r.step([&] {
        CheckBaroSensor(p);
        if (p.sensors.sensorsok && !p.sensors.pebarerr)
            barometer(p);
    });
    bool usable = false;
    r.step([&] { usable = dewPointSensorsOk(p); });
    if (usable)
        r.step([&] { dewPoint(p); });
    r.step([&] { forecast(p); });
}
