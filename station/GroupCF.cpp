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
#include "station/TextMemo.h"
#include "station/WindChill.h"
#include "station/WireFormat.h"

#include <array>
#include <algorithm>

using namespace stext;

namespace {

enum class Source { Record, Block };

struct Compass {
    QString abbreviation;
    QString name;
};

// The sector of a direction in degrees; nullptr outside every sector.
const Compass* compass(double deg)
{
    static const Compass sectors[] = {
        {QStringLiteral("N"), QStringLiteral("North")},   {QStringLiteral("NE"), QStringLiteral("North East")},
        {QStringLiteral("E"), QStringLiteral("East")},    {QStringLiteral("SE"), QStringLiteral("South East")},
        {QStringLiteral("S"), QStringLiteral("South")},   {QStringLiteral("SW"), QStringLiteral("South West")},
        {QStringLiteral("W"), QStringLiteral("West")},    {QStringLiteral("NW"), QStringLiteral("North West")},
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

constexpr QChar kDegree(0x00B0);

// A speed with its unit: "12.5 km/h".
using SpeedMemo = TextMemo<double, QChar, QString>;
const QString& withUnit(SpeedMemo& memo, double v, const QString& unit)
{
    return memo.get([&]() -> QString { return plain(v) % QLatin1Char(' ') % unit; }, v, fastnum::localePoint(),
                    unit);
}

// A direction behind its label: "Gust 270°".
using LabelMemo = TextMemo<double, QChar, QLatin1String>;
const QString& labelled(LabelMemo& memo, QLatin1String label, double deg)
{
    return memo.get([&]() -> QString { return label % plain(deg) % kDegree; }, deg, fastnum::localePoint(), label);
}

// A direction with its sector: "270° (W)".
using SectorMemo = TextMemo<double, QChar, QString>;
const QString& withSector(SectorMemo& memo, double deg, const QString& sector)
{
    return memo.get([&]() -> QString { return plain(deg) % kDegree % QLatin1String(" (") % sector % QLatin1Char(')'); },
                    deg, fastnum::localePoint(), sector);
}

void gust(StationContext& p, Source src)
{
    CurrentConditions& c = p.cc;
    MainWindowLive& f = p.live;
    const UnitState& u = p.units;
    const double gust = number(p.reading.rdatwindgs);

    const AlarmSettings& a = p.alarms;
    if (a.chkAWindHi && aboveThreshold(gust, a.AWindHi)) {
        RaiseAlarm(p, QStringLiteral("wind speed is above"), QStringLiteral("the wind speed is above the alarm threshold"),
                   c.Text2[ValueBox::Gust]);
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
        c.Text2[ValueBox::Gust].Text = p.big.txtDisWGS.Text = c.WebWindG = calm();
        c.numWebWindG = c.logwindgs = c.dumpwindgs = QStringLiteral("0");
        if (src == Source::Record)
            c.rawwindgs = QStringLiteral("0");
        f.Gauge1Value = 0;
    } else {
        if (g >= c.peakgust) {
            c.peakgust = g;
            c.peakgustms = gust;
        }
        if (g >= c.webpeakgust)
            c.webpeakgust = g;
        thread_local SpeedMemo boxText, pageText;
        c.Text2[ValueBox::Gust].Text = withUnit(boxText, g, u.wunit);
        p.big.txtDisWGS.Text = c.Text2[ValueBox::Gust].Text;
        c.numWebWindG = plain(c.webpeakgust);
        c.WebWindG = withUnit(pageText, c.webpeakgust, u.wunit);
        c.logwindgs = c.dumpwindgs = dotted(c.peakgust);
        // Whole numbers, halves to the even neighbour.
        if (g > round(f.Gauge1Max, 0)) {
            f.Gauge1Max = round(g + 1, 0);
            f.Label36.Caption = plain(f.Gauge1Max);
        }
        f.Gauge1Value = g;
    }

    if (p.alarm.windalarm) {
        p.alarm.alrmwind = c.Text2[ValueBox::Gust].Text;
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
        c.Text2[ValueBox::AverageWind].Text = p.big.txtWAS.Text = c.WebWindAv = calm();
        c.numWebWindAv = c.logwindas = c.dumpwindas = c.rawwindas = QStringLiteral("0");
    } else {
        thread_local SpeedMemo boxText;
        c.Text2[ValueBox::AverageWind].Text = withUnit(boxText, a, p.units.wunit);
        p.big.txtWAS.Text = c.WebWindAv = c.Text2[ValueBox::AverageWind].Text;
        c.numWebWindAv = plain(a);
        c.logwindas = c.dumpwindas = dotted(a);
    }
}

void directions(StationContext& p, Source src)
{
    CurrentConditions& c = p.cc;
    thread_local LabelMemo gustLabel, averageLabel;
    thread_local SectorMemo gustSector, averageSector;
    const double dg = number(p.reading.rdatwindgd);
    const QString dgText = plain(dg);
    c.TxtWinDir.Text = labelled(gustLabel, QLatin1String("Gust "), dg);
    if (const Compass* s = compass(dg)) {
        c.WindGsOrd = s->abbreviation;
        c.WindGsOrf = s->name;
    }
    c.logwindgdr = c.dumpwindgdr = src == Source::Record ? dgText : p.reading.rdatwindgd.trimmed();
    c.WebWinDir = withSector(gustSector, dg, c.WindGsOrd);
    p.big.txtDisWGD.Text = c.WebWinDir;
    c.numWebWinDir = dgText;
    c.exwindir = c.WindGValue = dg;

    const double da = number(p.reading.rdatwindad);
    const QString daText = plain(da);
    c.Text2[ValueBox::WindDirection].Text = labelled(averageLabel, QLatin1String("Avg. "), da);
    if (const Compass* s = compass(da)) {
        c.WindAvOrd = s->abbreviation;
        c.WindAvOrf = s->name;
    }
    c.WebWindAvD = withSector(averageSector, da, c.WindAvOrd);
    p.big.txtWAD.Text = c.WebWindAvD;
    c.numWebWindAvD = c.logwindad = c.dumpwindad = daText;
    c.WindAValue = da;
}

// The console's highest gust: "45.4 km/h, 270° at 14:05 on 07 Dec".
QString highestGustText(const char* d, const UnitState& u, const QString& direction, const QString& month,
                        bool flagged)
{
    const double speed = round(number(digits(d, {18, 15}) + QLatin1Char('.') + QLatin1Char(d[16])) * u.wcorr, 1);
    QString text = plain(speed) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction
                   + QStringLiteral("\u00B0 at ") + digits(d, {23, 24}) + QLatin1Char(':') + digits(d, {21, 22})
                   + QStringLiteral(" on ") + digits(d, {25, 26}) + QLatin1Char(' ') + month;
    if (flagged)
        text.prepend(QStringLiteral("> "));
    return text;
}

void consoleHighestGust(StationContext& p, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    wire::setDigits(c.WindHiDir, d, {19, 20, 17});
    const QString& month = monthOf(p, d[28]);
    const bool flagged = src == Source::Record && (wire::hexValue(d[51]) & 2);
    // Digits 15 to 26 hold the gust's speed, direction, time and day.
    std::array<char, 12> gustDigits;
    std::copy(d + 15, d + 27, gustDigits.begin());
    thread_local TextMemo<std::array<char, 12>, double, QString, QChar, QString, bool> memo;
    c.TxtWindHiG.Text = memo.get([&] { return highestGustText(d, p.units, c.WindHiDir, month, flagged); }, gustDigits,
                                 p.units.wcorr, p.units.wunit, fastnum::localePoint(), month, flagged);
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
    const ChillInputs in{c.rawostemp,
                         c.rawwindas,
                         p.settings.units.newchill,
                         {d[43], d[33], d[34]},
                         p.units.fTempF == QLatin1String("True"),
                         p.units.tunit,
                         fastnum::localePoint(),
                         src == Source::Record};
    const ChillTexts& t = chillTexts(in);
    c.chillnative = t.native;
    c.rawchill = t.raw;
    c.TxtWindChill.Text = t.box;
    c.WebWindChill = t.box;
    p.big.DisChill = t.big;
    c.numWebWindChill = t.shown;
    c.logchill = c.dumpchill = t.log;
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

void restateGustPeaks(CurrentConditions& c, const UnitState& u)
{
    // As the gust decoder keeps them: the gust in display units to one
    // decimal, and no peak below 0.2 (calm).
    auto shown = [&u](double ms) {
        const double g = round(ms * u.wcorr, 1);
        return g < 0.2 ? 0.0 : g;
    };
    c.peakgust = shown(c.peakgustms);
    c.webpeakgust = shown(c.rawpeakgust);
}
