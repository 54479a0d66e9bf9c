#include "records/RainToday.h"

#include "station/Alarms.h"
#include "formatting/ReadingFormat.h"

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

    // Compared at the threshold's precision: a rain equal to it raises nothing.
    // Repeated on every block while it holds; the clause stands once in the reason.
    if (c.alarms.chkARainAm && aboveThreshold(fmt::stationValue(e.raintoday), c.alarms.ARainAm) && c.RaiseAlarm)
        c.RaiseAlarm(rainAlarmClause(mode), e.rainTodayAlarm);

    e.today.set(records::Box::Rain, e.raintoday, {}, c.units);
    e.rainTodayTaken = e.today[records::Box::Rain];
    e.rainSince = {e.rainTodayTaken, mode};
}
