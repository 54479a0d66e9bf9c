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

void outdoorTemperature(StationContext& p)
{
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    const double t = number(r.rdatotempsign + r.rdatotemp);
    c.rawostemp = r.rdatotempsign + magDot(t);
    const AlarmSettings& a = p.settings.alarms;
    RaiseRangeAlarms(p, QStringLiteral("outside temperature"), t, a.chkAOuTempHi, a.ATempHi,
                     a.chkAOuTempLo, a.ATempLo, c.Text2[0]);
    const Shown s = inChosenUnit(p, t, r.rdatotempsign);
    c.Text2[0].Text = s.sign + mag(s.value, s.precision) + p.units.tunit;
    p.big.txtDisTemp.Text = QStringLiteral("Temperature ") + c.Text2[0].Text;
    c.WebOSTemp = c.Text2[0].Text;
    c.logostemp = c.dumpostemp = s.sign + magDot(s.value, s.precision);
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
    struct Kept {
        std::array<char, 9> digits{};
        QString fTempF, tunit, monthName, text;
        QChar point;
        bool made = false;
    };
    thread_local std::array<Kept, 2> kept;
    const std::array<char, 9> now = {d[signTens], d[units], d[tenths], d[hour], d[hour + 1], d[minute],
                                     d[minute + 1],  d[day],   d[day + 1]};
    const QString& monthName = monthOf(p, d[month]);
    Kept& k = kept[signTens == 37 ? 0 : 1];
    if (!k.made || k.digits != now || k.fTempF != p.units.fTempF || k.tunit != p.units.tunit
        || k.monthName != monthName || k.point != fastnum::localePoint()) {
        k.text = makeStoredExtreme(p, d, signTens, units, tenths, hour, minute, day, month);
        k.digits = now;
        k.fTempF = p.units.fTempF;
        k.tunit = p.units.tunit;
        k.monthName = monthName;
        k.point = fastnum::localePoint();
        k.made = true;
    }
    return k.text;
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

void heatIndex(StationContext& p)
{
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    const double T = number(r.rdatotempsign + r.rdatotemp);
    if (T < 20) {
        c.TxtHeatInd.Text = c.loghind = QStringLiteral("n.a.");
        c.WebHeatInd.clear();
        c.dumphind.clear();
        c.rawhind.clear();
        p.big.DisHI = QStringLiteral("Heat Index n.a.");
        return;
    }
    const double HI = heatIndexF(T * 9 / 5 + 32, number(r.rdathumidity));
    const double celsius = round((HI - 32) * 5 / 9, 1);
    c.hinative = celsius;
    c.rawhind = (celsius > 0 ? QStringLiteral("+") : QStringLiteral("-")) + magDot(celsius);
    const double shown = fahrenheit(p) ? round(HI, 1) : celsius;
    const double judged = fahrenheit(p) ? HI : celsius;
    const QString s = judged > 0 ? QStringLiteral("+") : QStringLiteral("-");
    c.TxtHeatInd.Text = s + mag(shown) + p.units.tunit;
    p.big.DisHI = QStringLiteral("Heat Index ") + c.TxtHeatInd.Text;
    c.WebHeatInd = c.TxtHeatInd.Text;
    c.loghind = c.dumphind = s + magDot(shown);
}

void indoorTemperature(StationContext& p)
{
    const StationReading& r = p.reading;
    CurrentConditions& c = p.cc;
    const double t = number(r.rdatitempsign + r.rdatitemp);
    c.rawintemp = r.rdatitempsign + magDot(t);
    const AlarmSettings& a = p.settings.alarms;
    RaiseRangeAlarms(p, QStringLiteral("indoor temperature"), t, a.chkAInTempHi, a.AItempHi,
                     a.chkAInTempLo, a.AItempLo, c.Text2[8]);
    const Shown s = inChosenUnit(p, t, r.rdatitempsign);
    c.Text2[8].Text = s.sign + mag(s.value, s.precision) + p.units.tunit;
    p.big.DisInTemp = QStringLiteral("Indoor Temperature ") + c.Text2[8].Text;
    c.WebInTemp = c.Text2[8].Text;
    c.dumpintemp = c.logintemp = s.sign + magDot(s.value, s.precision);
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
