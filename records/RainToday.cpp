#include "records/RainToday.h"

#include "core/NumberText.h"
#include "records/DayForms.h"
#include "station/Alarms.h"
#include "station/FastNumber.h"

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

void UpdateRainToday(RainTodayContext& c)
{
    DayExtremes& e = c.ext;
    RainAccounting& r = c.rain;
    r.rainnow = fastnum::val(c.rdattotrain);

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
    e.rawraintoday = dayforms::rawPlain(e.raintoday);

    const QString mode = rainModeText(c.units, c.optonehour);
    // Compared at the threshold's precision: a rain equal to it raises nothing.
    // Repeated on every block while it holds; the clause stands once in the reason.
    if (c.alarms.chkARainAm && aboveThreshold(fastnum::val(e.rawraintoday), c.alarms.ARainAm) && c.RaiseAlarm)
        c.RaiseAlarm(rainAlarmClause(mode), e.TxtRainToday);

    const double shown = dayforms::rainTotalValue(e.raintoday, c.units);
    e.TxtRainToday.Text = e.WebRainToday = fastnum::text(shown, num::Precision::Double, num::localePoint()) + QLatin1Char(' ') + c.units.runit;
    c.DisRainTot = QStringLiteral("Rainfall Since") + mode + fastnum::text(shown, num::Precision::Double, num::localePoint()) + QLatin1Char(' ') + c.units.runit;
    e.dumpraintoday = num::dot(shown);
}
