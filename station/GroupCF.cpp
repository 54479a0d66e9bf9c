// Wind record and the block's wind group (0xCF).
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
#include "core/ErrorPolicy.h"
#include "station/StationContext.h"
#include "core/ValueHelpers.h"
#include "station/Alarms.h"
#include "station/Decoders.h"
#include "station/ProcessBlock.h"
#include "station/SensorChecks.h"
#include "station/StationText.h"
#include "station/WireFormat.h"

#include <cmath>

using namespace stext;

namespace {

enum class Source { Record, Block };

struct Compass {
    const char* abbreviation;
    const char* name;
};

// The sector of a direction in degrees; nullptr outside every sector.
const Compass* compass(double deg)
{
    static const Compass sectors[] = {
        {"N", "North"}, {"NE", "North East"}, {"E", "East"}, {"SE", "South East"},
        {"S", "South"}, {"SW", "South West"}, {"W", "West"}, {"NW", "North West"},
    };
    if ((deg > 337.5 && deg < 360.5) || (deg >= 0 && deg < 22.5))
        return &sectors[0];
    for (int i = 1; i < 8; ++i)
        if (deg > 22.5 + 45 * (i - 1) && deg < 67.5 + 45 * (i - 1))
            return &sectors[i];
    return nullptr;
}

// Today's gust and chill extremes follow a wind record (day records).
void updateGustChill(StationContext& p)
{
    if (p.hooks.UpdateGustChill)
        p.hooks.UpdateGustChill();
}

const QString& calm()
{
    static const QString c = QStringLiteral("Calm");
    return c;
}

void gust(StationContext& p, Source src)
{
    CurrentConditions& c = p.cc;
    MainWindowLive& f = p.live;
    const UnitState& u = p.units;
    const double gust = number(p.reading.rdatwindgs);

    const AlarmSettings& a = p.settings.alarms;
    if (a.chkAWindHi && aboveThreshold(gust, a.AWindHi)) {
        RaiseAlarm(p, QStringLiteral("wind speed is above"), QStringLiteral("the wind speed is above the alarm threshold"),
                   c.Text2[6]);
        if (src == Source::Block)
            p.alarm.windalarm = true;
    }

    const double rounded = round(gust, 1);
    c.rawwindgs = plain(rounded);
    c.mswindgs = c.rawwindgs;
    if (rounded >= c.rawpeakgust)
        c.rawpeakgust = rounded;

    const double g = round(gust * u.wcorr, 1);
    c.wplotval = gust;
    if (g < 0.2) {
        c.Text2[6].Text = p.big.txtDisWGS.Text = c.WebWindG = calm();
        c.numWebWindG = c.logwindgs = c.dumpwindgs = QStringLiteral("0");
        if (src == Source::Record)
            c.rawwindgs = QStringLiteral("0");
        f.Gauge1Value = 0;
    } else {
        if (g >= c.peakgust)
            c.peakgust = g;
        if (g >= c.webpeakgust)
            c.webpeakgust = g;
        c.Text2[6].Text = plain(g) + QLatin1Char(' ') + u.wunit;
        p.big.txtDisWGS.Text = c.Text2[6].Text;
        c.numWebWindG = plain(c.webpeakgust);
        c.WebWindG = c.numWebWindG + QLatin1Char(' ') + u.wunit;
        c.logwindgs = c.dumpwindgs = dotted(c.peakgust);
        // Whole numbers, halves to the even neighbour.
        if (g > round(f.Gauge1Max, 0)) {
            f.Gauge1Max = round(g + 1, 0);
            f.Label36.Caption = plain(f.Gauge1Max);
        }
        f.Gauge1Value = g;
    }

    if (p.alarm.windalarm) {
        p.alarm.alrmwind = c.Text2[6].Text;
        p.alarm.nalrmwind = plain(g);
        p.alarm.wtnalrmwind = plain(gust);
    }

    const double mph = round(gust * 2.23693, 1);
    if (mph >= c.wupeakgust)
        c.wupeakgust = mph;
}

void average(StationContext& p)
{
    CurrentConditions& c = p.cc;
    const double avg = number(p.reading.rdatwindas);
    c.rawwindas = dotted(avg);
    const double a = round(avg * p.units.wcorr, 1);
    if (a < 0.2) {
        c.Text2[2].Text = p.big.txtWAS.Text = c.WebWindAv = calm();
        c.numWebWindAv = c.logwindas = c.dumpwindas = c.rawwindas = QStringLiteral("0");
    } else {
        c.Text2[2].Text = plain(a) + QLatin1Char(' ') + p.units.wunit;
        p.big.txtWAS.Text = c.WebWindAv = c.Text2[2].Text;
        c.numWebWindAv = plain(a);
        c.logwindas = c.dumpwindas = dotted(a);
    }
}

void directions(StationContext& p, Source src)
{
    CurrentConditions& c = p.cc;
    const QString degree = QStringLiteral("\u00B0");
    const double dg = number(p.reading.rdatwindgd);
    const QString dgText = plain(dg);
    c.TxtWinDir.Text = QStringLiteral("Gust ") + dgText + degree;
    if (const Compass* s = compass(dg)) {
        c.WindGsOrd = QString::fromLatin1(s->abbreviation);
        c.WindGsOrf = QString::fromLatin1(s->name);
    }
    c.logwindgdr = c.dumpwindgdr = src == Source::Record ? dgText : p.reading.rdatwindgd.trimmed();
    c.WebWinDir = dgText + degree + QStringLiteral(" (") + c.WindGsOrd + QLatin1Char(')');
    p.big.txtDisWGD.Text = c.WebWinDir;
    c.numWebWinDir = dgText;
    c.exwindir = c.WindGValue = dg;

    const double da = number(p.reading.rdatwindad);
    const QString daText = plain(da);
    c.Text2[7].Text = QStringLiteral("Avg. ") + daText + degree;
    if (const Compass* s = compass(da)) {
        c.WindAvOrd = QString::fromLatin1(s->abbreviation);
        c.WindAvOrf = QString::fromLatin1(s->name);
    }
    c.WebWindAvD = daText + degree + QStringLiteral(" (") + c.WindAvOrd + QLatin1Char(')');
    p.big.txtWAD.Text = c.WebWindAvD;
    c.numWebWindAvD = c.logwindad = c.dumpwindad = daText;
    c.WindAValue = da;
}

void consoleHighestGust(StationContext& p, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    c.WindHiDir = digits(d, {19, 20, 17});
    const double speed = round(number(digits(d, {18, 15}) + QLatin1Char('.') + QLatin1Char(d[16])) * p.units.wcorr, 1);
    QString text = plain(speed) + QLatin1Char(' ') + p.units.wunit + QStringLiteral(", ") + c.WindHiDir
                   + QStringLiteral("\u00B0 at ") + digits(d, {23, 24}) + QLatin1Char(':') + digits(d, {21, 22})
                   + QStringLiteral(" on ") + digits(d, {25, 26}) + QLatin1Char(' ') + monthOf(p, d[28]);
    if (src == Source::Record && (wire::hexValue(d[51]) & 2))
        text.prepend(QStringLiteral("> "));
    c.TxtWindHiG.Text = text;
}

// False when the outdoor temperature may not be used for the wind chill.
bool chillAllowed(StationContext& p)
{
    if (p.sensors.peoterr)
        return false;
    CheckOutTempSensor(p);
    return p.sensors.sensorsok && !p.sensors.peoterr;
}

void windChill(StationContext& p, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    const double T = number(c.rawostemp);
    const double V = number(c.rawwindas) * 3.6;
    const double v16 = std::pow(V, 0.16);
    double C = 13.12 + 0.6215 * T - 11.37 * v16 + 0.3965 * T * v16;
    if (C > T)
        C = T;
    QString s;
    double value;
    if (p.settings.units.newchill) {
        s = C < 0 ? QStringLiteral("-") : QStringLiteral("+");
        value = round(C, 1);
    } else {
        // The console's own chill, whole degrees.
        s = (wire::hexValue(d[43]) & 2) ? QStringLiteral("-") : QStringLiteral("+");
        value = number(s + QLatin1Char(d[33]) + QLatin1Char(d[34]));
    }
    c.chillnative = value;
    c.rawchill = s + magDot(value);
    Precision prec = Precision::Double;
    if (p.units.fTempF == QLatin1String("True")) {
        value = ctof(value);
        s = sign(value);
        prec = Precision::Single;
    }
    const QString shown = s + mag(value, prec);
    c.TxtWindChill.Text = shown + p.units.tunit;
    c.WebWindChill = c.TxtWindChill.Text;
    p.big.DisChill = QStringLiteral("Wind Chill ") + c.TxtWindChill.Text;
    if (src == Source::Record)
        p.big.DisChill += QStringLiteral("   ");
    c.numWebWindChill = shown;
    c.logchill = c.dumpchill = s + magDot(value, prec);
}

// Steps 4 to 12 of either wind decoder, once its sensor check passed.
void applyWind(StationContext& p, Routine& r, Source src, const char* d)
{
    r.step([&] { gust(p, src); });
    r.step([&] { average(p); });
    r.step([&] { directions(p, src); });
    r.step([&] {
        consoleHighestGust(p, src, d);
        if (src == Source::Record)
            updateGustChill(p);
    });
    bool allowed = false;
    r.step([&] { allowed = chillAllowed(p); });
    if (allowed) {
        r.step([&] { windChill(p, src, d); });
        if (src == Source::Block)
            p.run.fulldataprocessed = true;
    }
}

}  // namespace

void DoBlockCFGroup(StationContext& p)
{
    Routine r(p.policy, QStringLiteral(" encountered in CF Group."));
    const char* d = p.link.digits.gCF;
    if (p.run.fullystarted) {
        r.step([&] { p.live.Label18.Visible = (wire::hexValue(d[47]) & 8) != 0; });
        bool ok = false;
        r.step([&] {
            CheckWindSensor2(p);
            ok = p.sensors.sensorsok && !p.sensors.pecfgerr;
        });
        if (ok)
            applyWind(p, r, Source::Block, d);
    }
    r.step([&] { ProcessBlock(p); });
}

void DoWGGroup(StationContext& p)
{
    if (!p.run.fullystarted || !p.run.fullstartup)
        return;
    if (!p.windows.isLoaded(Form::OstrelBIG))
        p.windows.load(Form::OstrelBIG);
    Routine r(p.policy, QStringLiteral(" encountered in WG group."));
    const char* d = p.link.digits.gWR;
    bool ok = false;
    r.step([&] {
        CheckWindSensor(p);
        ok = p.sensors.sensorsok && !p.sensors.pewgerr && !p.sensors.pecfgerr;
    });
    if (ok)
        applyWind(p, r, Source::Record, d);
    p.busy.dworkingb = false;
}
