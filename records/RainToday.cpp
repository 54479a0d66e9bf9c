#include "records/RainToday.h"

#include "core/NumberText.h"
#include "records/DayForms.h"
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

RainTexts rainTexts(double raintoday, const UnitState& u, const QString& mode)
{
    const double shown = dayforms::rainTotalValue(raintoday, u);
    const QString total = num::display(shown) + QLatin1Char(' ') + u.runit;
    return RainTexts{dayforms::rawPlain(raintoday), total, QStringLiteral("Rainfall Since") + mode + total,
                     num::dot(shown)};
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
    const RainTexts t = rainTexts(e.raintoday, c.units, mode);
    e.rawraintoday = t.raw;
    e.rawNumber.raintoday = dayforms::rawValue(e.raintoday);

    // Compared at the threshold's precision: a rain equal to it raises nothing.
    // Repeated on every block while it holds; the clause stands once in the reason.
    if (c.alarms.chkARainAm && aboveThreshold(dayforms::rawValue(e.raintoday), c.alarms.ARainAm) && c.RaiseAlarm)
        c.RaiseAlarm(rainAlarmClause(mode), e.TxtRainToday);

    e.TxtRainToday.Text = t.total;
    e.WebRainToday = t.total;
    c.DisRainTot = t.since;
    e.dumpraintoday = t.dump;
}
