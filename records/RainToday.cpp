#include "records/RainToday.h"

#include "core/NumberText.h"
#include "records/DayForms.h"
#include "records/KeptText.h"
#include "station/Alarms.h"

QString rainModeText(const UnitState& u, bool optonehour)
{
    if (u.tmidnight == QLatin1String("True"))
        return QStringLiteral(" midnight ");
    return optonehour ? QStringLiteral(" 10.00am ") : QStringLiteral(" 9.00am ");
}

QString rainAlarmClause(const QString& modeText)
{
    return QStringLiteral("the rainfall amount since") + modeText + QStringLiteral("is above the alarm threshold");
}

namespace {

// Rain today's texts: the station-unit text, the box's, the large-text
// window's and the export's.
struct RainTexts {
    QString raw, total, since, dump;
};

// Kept beside what they are made from, as rain today rarely changes.
const RainTexts& rainTexts(double raintoday, const UnitState& u, const QString& mode)
{
    thread_local records::Kept<RainTexts, double, double, QString, QString, QChar> kept;
    const QChar point = num::localePoint();
    return kept.get(
        [&] {
            const double shown = dayforms::rainTotalValue(raintoday, u);
            const QString total = num::text(shown, num::Precision::Double, point) + QLatin1Char(' ') + u.runit;
            return RainTexts{dayforms::rawPlain(raintoday), total, QStringLiteral("Rainfall Since") + mode + total,
                             num::dot(shown)};
        },
        raintoday, u.rcorr, u.runit, mode, point);
}

}  // namespace

void UpdateRainToday(RainTodayContext& c)
{
    DayExtremes& e = c.ext;
    RainAccounting& r = c.rain;
    r.rainnow = c.rainTotalMM;

    if (e.firstrun) {
        // Rain today continues from the value the today file restored unless
        // the yesterday file gave the reference.
        const bool exists = c.yesterdayFileExists ? c.yesterdayFileExists() : false;
        if (!exists || !e.YFileOK)
            r.rainatchange = r.rainnow - e.raintoday;
        e.firstrun = false;
    }
    // The counter was reset or wrapped: rain today keeps its value.
    if (r.rainnow < r.rainatchange)
        r.rainatchange = r.rainnow - e.raintoday;
    e.raintoday = r.rainnow - r.rainatchange;
    const QString mode = rainModeText(c.units, c.optonehour);
    const RainTexts& t = rainTexts(e.raintoday, c.units, mode);
    records::put(e.rawraintoday, t.raw);

    // Compared at the threshold's precision: a rain equal to it raises nothing.
    // Repeated on every block while it holds; the clause stands once in the reason.
    if (c.alarms.chkARainAm && aboveThreshold(dayforms::rawValue(e.raintoday), c.alarms.ARainAm) && c.RaiseAlarm)
        c.RaiseAlarm(rainAlarmClause(mode), e.TxtRainToday);

    records::put(e.TxtRainToday.Text, t.total);
    records::put(e.WebRainToday, t.total);
    records::put(c.DisRainTot, t.since);
    records::put(e.dumpraintoday, t.dump);
}
