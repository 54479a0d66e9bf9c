#include "records/RainToday.h"

#include "core/NumberText.h"
#include "records/DayForms.h"

namespace {

// The background of a value box whose alarm is raised (red 255, green 192, blue 192).
constexpr Rgb RainAlarmColour{255, 192, 192};

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

// Adds the clause to the reason unless it already stands there, joined to
// any other alarm's clause with " and ".
void addReason(QString& reason, const QString& clause)
{
    if (reason.contains(clause))
        return;
    reason = reason.isEmpty() ? clause : reason + QStringLiteral(" and ") + clause;
}

}  // namespace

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
    r.rainnow = num::val(c.rdattotrain);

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
    if (c.alarms.chkARainAm && float(num::val(e.rawraintoday)) > c.alarms.ARainAm) {
        call(c.effects.RestoreFromTray);
        call(c.effects.UntickHide);
        if (c.alarms.chkASound)
            call(c.effects.PlayAlarmSound);
        c.alarm.AlarmCondition = true;
        addReason(c.alarm.AlarmReason, rainAlarmClause(mode));
        e.TxtRainToday.BackColor = RainAlarmColour;
        call(c.effects.StartAlarmTimer);
    }

    const double shown = dayforms::rainTotalValue(e.raintoday, c.units);
    e.TxtRainToday.Text = e.WebRainToday = num::display(shown) + QLatin1Char(' ') + c.units.runit;
    c.DisRainTot = QStringLiteral("Rainfall Since") + mode + num::display(shown) + QLatin1Char(' ') + c.units.runit;
    e.dumpraintoday = num::dot(shown);
}
