// Barometer, forecast and dew point group (0xAF).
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

#include <cmath>

using namespace stext;

DewPoint calcdew(const QString& humidity, bool fullScale, const QString& sign, const QString& digits)
{
    double rh = std::trunc(number(humidity));
    if (rh == 97 && fullScale)
        rh = 100;
    const float T = float(number(sign % digits));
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

bool fahrenheit(const StationContext& p)
{
    return p.units.fTempF == QLatin1String("True");
}

bool humidityFullScale(const StationContext& p)
{
    return wire::hexValue(p.link.digits.g8F[65]) & 1;
}

// The pressure's texts, kept by the reading and the unit: the value read,
// the raw text, the box's (also the large display's and the page's) and the
// log's.
struct PressureTexts {
    double read = 0;
    QString raw, box, plain;
};

const PressureTexts& pressureTexts(const StationContext& p)
{
    struct Key {
        QString reading, bunit;
        double bcorr;
        QChar point;
        bool operator==(const Key&) const = default;
    };
    thread_local Memo<PressureTexts, Key> kept;
    const QString& reading = p.reading.rdatbarometer;
    auto make = [&] {
        PressureTexts t;
        t.read = number(reading);
        t.raw = magDot(t.read);
        const double corrected = round(t.read * p.units.bcorr, 2);
        t.box = mag(corrected) % QLatin1Char(' ') % p.units.bunit;
        t.plain = magDot(corrected);
        return t;
    };
    return kept.get(make, {reading, p.units.bunit, p.units.bcorr, fastnum::localePoint()});
}

void barometer(StationContext& p)
{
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

    const PressureTexts& t = pressureTexts(p);
    c.rawbaro = t.raw;
    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts pressureAlarms(QStringLiteral("barometric pressure"));
    RaiseRangeAlarms(p, pressureAlarms, t.read, a.chkABarHi, a.ABarHi,
                     a.chkABarLo, a.ABarLo, c.Text2[ValueBox::Barometer]);
    c.Text2[ValueBox::Barometer].Text = t.box;
    p.big.txtDisBar.Text = c.Text2[ValueBox::Barometer].Text;
    c.WebBaro = c.Text2[ValueBox::Barometer].Text;
    c.logbaro = c.dumpbaro = t.plain;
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
    c.Text2[ValueBox::DewPoint].Text = na;
    p.big.DisDew = QStringLiteral("Dew Point n.a.");
    c.WebDewPoint.clear();
    c.rawdew.clear();
    c.dumpdew.clear();
    c.logdew = na;
    c.rawwetbulb.clear();
    for (int i : {13, 14, 15})
        p.additional.Text[i].Text = na;
}

// The dew point's texts with the wet bulb, its depression and the cloud
// base, kept by everything they are made from.
struct DewTexts {
    DewPoint dew;
    double temperature = 0;  // the outdoor reading, °C
    QString raw, wetBulbRaw, wetBulb, depression, cloudBase, box, big, plain;
};

DewTexts makeDewTexts(const StationContext& p, const DewPoint& dew)
{
    DewTexts t;
    t.dew = dew;
    if (!dew.point)
        return t;
    const double d = *dew.point;
    const ReadingTexts& r = p.reading;
    const CurrentConditions& c = p.cc;
    t.temperature = number(r.rdatotempsign % r.rdatotemp);
    t.raw = sign(d) % magDot(d);
    const double Td = d;

    // Wet bulb, °C.
    const double gamma = 0.00066 * number(r.rdatbarometer);
    const double delta = 4098 * dew.evap / ((Td + 237.7) * (Td + 237.7));
    const double T = number(c.rawostemp);
    float tw = float((gamma * T + delta * Td) / (gamma + delta));
    // A single-precision value rounded to one decimal, as that decimal.
    auto tenths = [](float v) { return round(round(v, 1, Precision::Single), 1); };
    t.wetBulbRaw = sign(tw) % magDot(tenths(tw));
    if (fahrenheit(p))
        tw = ctof(tw);
    const double w = tenths(tw);
    t.wetBulb = sign(tw) % mag(w) % p.units.tunit;

    // Wet-bulb depression: the shown temperature less the shown wet bulb.
    const double shownTemp = number(helpers::repcomma(c.Text2[ValueBox::OutdoorTemp].Text));
    const double depression = round(shownTemp - w, 1);
    t.depression = sign(depression) % mag(depression) % p.units.tunit;

    // Height of the base of convective cloud.
    const double metres = (T - Td) * 125;
    t.cloudBase = QString::number(qint64(std::floor(metres))) % QLatin1String(" meters.") % QLatin1String(" (")
                  % QString::number(qint64(std::floor(metres * 3.28))) % QLatin1String(" feet)");

    QString shownSign = sign(d);
    double v = d;
    Precision prec = Precision::Double;
    if (fahrenheit(p)) {
        v = ctof(d);
        shownSign = sign(v);
        prec = Precision::Single;
    }
    t.box = shownSign % mag(v, prec) % p.units.tunit;
    t.big = QLatin1String("Dew Point ") % t.box;
    t.plain = shownSign % magDot(v, prec);
    return t;
}

const DewTexts& dewTexts(const StationContext& p)
{
    const ReadingTexts& r = p.reading;
    struct Key {
        QString humidity, sign, digits, barometer, rawTemperature, shownTemperature, fTempF, tunit;
        bool fullScale;
        QChar point;
        bool operator==(const Key&) const = default;
    };
    thread_local Memo<DewTexts, Key> kept;
    const Key key{r.rdathumidity,     r.rdatotempsign,     r.rdatotemp,    r.rdatbarometer,
                  p.cc.rawostemp,     p.cc.Text2[ValueBox::OutdoorTemp].Text,  p.units.fTempF, p.units.tunit,
                  humidityFullScale(p), fastnum::localePoint()};
    return kept.get(
        [&] { return makeDewTexts(p, calcdew(r.rdathumidity, key.fullScale, r.rdatotempsign, r.rdatotemp)); }, key);
}

void dewPoint(StationContext& p)
{
    const DewTexts& t = dewTexts(p);
    CurrentConditions& c = p.cc;
    c.Evap = t.dew.evap;
    if (!t.dew.point) {
        dewPointUnavailable(p);
        return;
    }
    const double d = *t.dew.point;
    c.dewnative = d;
    c.rawdew = t.raw;
    c.rawwetbulb = t.wetBulbRaw;
    p.additional.Text[13].Text = t.wetBulb;
    p.additional.Text[14].Text = t.depression;
    p.additional.Text[15].Text = t.cloudBase;

    const AlarmSettings& a = p.alarms;
    static const RangeAlarmTexts dewAlarms(QStringLiteral("dew point"));
    RaiseRangeAlarms(p, dewAlarms, d, a.chkADewHi, a.ADewHi,
                     a.chkADewLo, a.ADewLo, c.Text2[ValueBox::DewPoint]);
    if (a.chkADewCur && d >= t.temperature)
        RaiseAlarm(p, QStringLiteral("the temperature and dew point are equal"),
                   QStringLiteral("the temperature and dew point are equal"), c.Text2[ValueBox::DewPoint], DewAlarmColour, &c.Text2[ValueBox::OutdoorTemp]);

    c.Text2[ValueBox::DewPoint].Text = t.box;
    c.WebDewPoint = c.Text2[ValueBox::DewPoint].Text;
    p.big.DisDew = t.big;
    c.logdew = c.dumpdew = t.plain;
}

void forecast(StationContext& p)
{
    const ReadingTexts& r = p.reading;
    CurrentConditions& c = p.cc;
    MainWindowLive& f = p.live;
    const int code = int(number(r.rdatoutlook));
    c.dumpoutlook = intText(code);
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
        const bool cold = number(c.rawostemp) <= 1 && c.Text2[ValueBox::OutdoorTemp].Text != QLatin1String("Error");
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
