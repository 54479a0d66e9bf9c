// Wind record and the block's wind group (0xCF).
#define QT_USE_QSTRINGBUILDER  // texts joined in one allocation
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

enum class Source { Record, Block };

const QString& calm()
{
    static const QString c = QStringLiteral("Calm");
    return c;
}

void gust(StationDecoding& p, StationDisplaySink& show, Source src)
{
    CurrentConditions& c = p.cc;
    MainWindowLive& f = show.live;
    const UnitState& u = p.units;
    const double gust = p.decoded.gustMS.value_or(0);
    const QChar point = num::localePoint();

    const AlarmSettings& a = p.alarms;
    if (a.chkAWindHi && aboveThreshold(gust, a.AWindHi)) {
        RaiseAlarm(p, show, QStringLiteral("wind speed is above"), QStringLiteral("the wind speed is above the alarm threshold"),
                   c.Text2[ValueBox::Gust]);
        if (src == Source::Block)
            p.alarm.windalarm = true;
    }

    const double rounded = round(gust, 1);
    c.rawwindgs = plain(rounded);
    c.mswindgs = c.rawwindgs;
    c.rawNumber.mswindgs = num::Shown::of(rounded, Precision::Double, point).commaAsPoint();
    if (rounded >= c.rawpeakgust)
        c.rawpeakgust = rounded;

    const double g = qtext::shownSpeed(gust, u);
    c.wplotval = gust;
    if (qtext::calm(g)) {
        c.Text2[ValueBox::Gust].Text = show.big.txtDisWGS.Text = c.WebWindG = calm();
        c.Text2Number[ValueBox::Gust] = {};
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
        c.Text2[ValueBox::Gust].Text = qtext::speedText(g, u, point);
        c.Text2Number[ValueBox::Gust] = num::Shown::of(g, Precision::Double, point);
        show.big.txtDisWGS.Text = c.Text2[ValueBox::Gust].Text;
        c.numWebWindG = plain(c.webpeakgust);
        c.WebWindG = qtext::speedText(c.webpeakgust, u, point);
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
        p.alarm.wtnalrmwindNumber = num::Shown::of(gust, Precision::Double, point).leading();
    }

    const double mph = round(gust * 2.23693, 1);
    if (mph >= c.wupeakgust)
        c.wupeakgust = mph;
}

void average(StationDecoding& p, StationDisplaySink& show)
{
    CurrentConditions& c = p.cc;
    const double avg = p.decoded.avgMS.value_or(0);
    c.rawwindas = dotted(avg);
    c.rawNumber.windas = num::shownValue(avg);
    const double a = qtext::shownSpeed(avg, p.units);
    if (qtext::calm(a)) {
        c.Text2[ValueBox::AverageWind].Text = show.big.txtWAS.Text = c.WebWindAv = calm();
        c.Text2Number[ValueBox::AverageWind] = {};
        c.numWebWindAv = c.logwindas = c.dumpwindas = c.rawwindas = QStringLiteral("0");
        c.rawNumber.windas = 0;
    } else {
        c.Text2[ValueBox::AverageWind].Text = qtext::speedText(a, p.units, num::localePoint());
        c.Text2Number[ValueBox::AverageWind] = num::Shown::of(a, Precision::Double, num::localePoint());
        show.big.txtWAS.Text = c.WebWindAv = c.Text2[ValueBox::AverageWind].Text;
        c.numWebWindAv = plain(a);
        c.logwindas = c.dumpwindas = dotted(a);
    }
}

void directions(StationDecoding& p, StationDisplaySink& show, Source src)
{
    CurrentConditions& c = p.cc;
    const QChar point = num::localePoint();
    const double dg = p.decoded.gustDeg.value_or(0);
    const QString dgText = plain(dg);
    c.TxtWinDir.Text = qtext::labelledDirection(QLatin1String("Gust "), dg, point);
    if (const qtext::Compass* s = qtext::compassOf(dg)) {
        c.WindGsOrd = s->abbreviation;
        c.WindGsOrf = s->name;
    }
    c.logwindgdr = c.dumpwindgdr = src == Source::Record ? dgText : p.reading.rdatwindgd.trimmed();
    c.WebWinDir = qtext::directionWithSector(dg, c.WindGsOrd, point);
    show.big.txtDisWGD.Text = c.WebWinDir;
    c.numWebWinDir = dgText;
    c.exwindir = c.WindGValue = dg;

    const double da = p.decoded.avgDeg.value_or(0);
    const QString daText = plain(da);
    c.Text2[ValueBox::WindDirection].Text = qtext::labelledDirection(QLatin1String("Avg. "), da, point);
    c.Text2Number[ValueBox::WindDirection] = num::Shown::of(da, Precision::Double, point);
    if (const qtext::Compass* s = qtext::compassOf(da)) {
        c.WindAvOrd = s->abbreviation;
        c.WindAvOrf = s->name;
    }
    c.WebWindAvD = qtext::directionWithSector(da, c.WindAvOrd, point);
    show.big.txtWAD.Text = c.WebWindAvD;
    c.numWebWindAvD = c.logwindad = c.dumpwindad = daText;
    c.WindAValue = da;
}

// The console's highest gust: "45.4 km/h, 270° at 14:05 on 07 Dec".
QString highestGustText(const char* d, const UnitState& u, const QString& direction, const QString& month,
                        bool flagged)
{
    const double speed = qtext::shownSpeed(number(digits(d, {18, 15}) + QLatin1Char('.') + QLatin1Char(d[16])), u);
    QString text = plain(speed) + QLatin1Char(' ') + u.wunit + QStringLiteral(", ") + direction
                   + QStringLiteral("\u00B0 at ") + digits(d, {23, 24}) + QLatin1Char(':') + digits(d, {21, 22})
                   + QStringLiteral(" on ") + digits(d, {25, 26}) + QLatin1Char(' ') + month;
    if (flagged)
        text.prepend(QStringLiteral("> "));
    return text;
}

// What the console's highest gust text is made from: its digits, the wind
// unit, the direction, the month's name, the flag and the separator. The
// console repeats it record after record.
struct HighestGustKey {
    std::array<char, 9> digits{};
    quint64 factor = 0;
    QString unit, direction, month;
    bool flagged = false;
    char16_t point = 0;
    bool operator==(const HighestGustKey&) const = default;
};

void consoleHighestGust(StationDecoding& p, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    wire::setDigits(c.WindHiDir, d, {19, 20, 17});
    const QString& month = monthOf(p, d[28]);
    const bool flagged = src == Source::Record && (wire::hexValue(d[51]) & 2);
    const HighestGustKey key{{d[15], d[16], d[18], d[21], d[22], d[23], d[24], d[25], d[26]},
                             bitsOf(p.units.wcorr),
                             p.units.wunit,
                             c.WindHiDir,
                             month,
                             flagged,
                             num::localePoint().unicode()};
    thread_local RecentResults<HighestGustKey, QString, 4> texts;
    c.TxtWindHiG.Text =
        texts.get(key, digitsHash(key.digits, flagged), [&] { return highestGustText(d, p.units, c.WindHiDir, month, flagged); });
}

// False when the outdoor temperature may not be used for the wind chill.
bool chillAllowed(StationDecoding& p, StationDisplaySink& show)
{
    if (p.sensors.peoterr)
        return false;
    CheckOutTempSensor(p, show);
    return p.sensors.sensorsok && !p.sensors.peoterr;
}

void windChill(StationDecoding& p, StationDisplaySink& show, Source src, const char* d)
{
    CurrentConditions& c = p.cc;
    double celsius;
    bool negative;
    if (p.settings.units.newchill) {
        // From the outdoor temperature and the average wind as last shown
        // (their raw texts' numbers: calm counts as 0).
        const double C = qtext::computedChill(c.rawNumber.ostemp.value_or(0), c.rawNumber.windas.value_or(0));
        negative = C < 0;
        celsius = round(C, 1);
    } else {
        // The console's own chill, whole degrees.
        negative = (wire::hexValue(d[43]) & 2) != 0;
        celsius = number((negative ? QStringLiteral("-") : QStringLiteral("+")) + QLatin1Char(d[33]) + QLatin1Char(d[34]));
    }
    const qtext::ChillTexts t = qtext::chillTexts(celsius, negative, p.units, src == Source::Record, num::localePoint());
    c.chillnative = t.native;
    c.rawchill = t.raw;
    c.rawNumber.chill = t.rawNumber;
    c.TxtWindChill.Text = t.box;
    c.WebWindChill = t.box;
    show.big.DisChill = t.big;
    c.numWebWindChill = t.shown;
    c.logchill = c.dumpchill = t.log;
}

// Steps 4 to 11 of either wind decoder, once its sensor check passed.
void applyWind(StationDecoding& p, StationDisplaySink& show, Routine& r, Source src, const char* d)
{
    r.step([&] { gust(p, show, src); });
    r.step([&] { average(p, show); });
    r.step([&] { directions(p, show, src); });
    r.step([&] { consoleHighestGust(p, src, d); });
}

// Step 12: the wind chill, unless the outdoor temperature may not be used.
// True when it was made.
bool applyChill(StationDecoding& p, StationDisplaySink& show, Routine& r, Source src, const char* d)
{
    bool allowed = false;
    r.step([&] { allowed = chillAllowed(p, show); });
    if (allowed)
        r.step([&] { windChill(p, show, src, d); });
    return allowed;
}

}  // namespace

bool DoBlockCFGroup(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in CF Group."));
    const char* d = p.digits.gCF;
    if (p.run.fullystarted) {
        r.step([&] { show.live.Label18.Visible = (wire::hexValue(d[47]) & 8) != 0; });
        bool ok = false;
        r.step([&] {
            CheckWindSensor2(p, show);
            ok = p.sensors.sensorsok && !p.sensors.pecfgerr;
        });
        if (ok) {
            applyWind(p, show, r, Source::Block, d);
            return applyChill(p, show, r, Source::Block, d);
        }
    }
    return false;
}

WindRecordWind DoWGGroup(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted)
        return WindRecordWind::NotStarted;
    if (!show.windows.isLoaded(Form::OstrelBIG))
        show.windows.load(Form::OstrelBIG);
    Routine r(p.policy, QStringLiteral(" encountered in WG group."));
    const char* d = p.digits.gWR;
    bool ok = false;
    r.step([&] {
        CheckWindSensor(p, show);
        ok = p.sensors.sensorsok && !p.sensors.pewgerr && !p.sensors.pecfgerr;
    });
    if (!ok)
        return WindRecordWind::Refused;
    applyWind(p, show, r, Source::Record, d);
    return WindRecordWind::Applied;
}

void DoWGChill(StationDecoding& p, StationDisplaySink& show)
{
    Routine r(p.policy, QStringLiteral(" encountered in WG group."));
    applyChill(p, show, r, Source::Record, p.digits.gWR);
}

void restateGustPeaks(CurrentConditions& c, const UnitState& u)
{
    // As the gust decoder keeps them: the gust in display units to one
    // decimal, and no peak below 0.2 (calm).
    auto shown = [&u](double ms) {
        const double g = qtext::shownSpeed(ms, u);
        return qtext::calm(g) ? 0.0 : g;
    };
    c.peakgust = shown(c.peakgustms);
    c.webpeakgust = shown(c.rawpeakgust);
}
