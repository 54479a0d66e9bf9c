#include "records/StartOfDay.h"

#include "core/NumberText.h"

namespace records {

namespace {

QString lastRainText(double LastRain, const UnitState& units)
{
    return num::display(LastRain, num::Precision::Single) + QLatin1Char(' ') + units.runit;
}

}  // namespace

StartOfDayLoad loadStartOfDay(const UnitState& units, ChangeoverTime mode, bool unitsChanged,
                              ChangeoverLatch& latch, const FileWork& ctx, const HeldDay* held)
{
    StartOfDayLoad r;

    // Yesterday.
    const QString ypath = ctx.file(QStringLiteral("ostreYDay.log"));
    r.yesterday = readYesterdayFile(ypath, ctx.dtvar);
    if (r.yesterday.status == DayFileStatus::Invalid)
        setAsideBadDayFile(ypath, r.yesterday.problem, ctx);
    if (r.yesterday.status == DayFileStatus::Valid || r.yesterday.status == DayFileStatus::Stale) {
        if (!latch.closed.isValid())
            latch.closed = closedInstantOfYesterdayStamp(r.yesterday.record.stamp, mode);
    }
    r.YFileOK = r.yesterday.status == DayFileStatus::Valid;
    r.clearLogdate = r.yesterday.status == DayFileStatus::Stale;
    r.yesterdayBoxes = r.YFileOK ? ShowYesterday(r.yesterday.record.ext, units) : noYesterdayBoxes();

    // Today.
    const QString tpath = ctx.file(QStringLiteral("ostreTDay.log"));
    r.today = readTodayFile(tpath, ctx.dtvar);
    if (r.today.status == DayFileStatus::Invalid)
        setAsideBadDayFile(tpath, r.today.problem, ctx);
    r.todayValid = r.today.status == DayFileStatus::Valid;
    if (held && (held->preferred || !r.todayValid)) {
        // The boxes of the day so far, in the new units; no catch-up runs
        // on a change of units.
        r.todayValid = false;
        r.todayBoxes = heldTodayBoxes(held->ext, units);
        r.txtDSR = num::display(held->DaySinceRain);
        r.txtAmtLastRain = lastRainText(held->LastRain, units);
        r.rainSince = rainSinceItem(held->ext.raintoday, mode, units);
        return r;
    }
    // A day held over a stop of more than a day (a stale file that reads
    // whole) is recorded once, late, unless a changeover closed it already.
    const bool heldOver = r.today.status == DayFileStatus::Stale && r.today.heldOver;
    if (r.todayValid || heldOver)
        r.catchUp = decideStartupCatchUp(r.today.record.stamp, ctx.dtvar, mode, latch, unitsChanged, heldOver);
    if (heldOver && r.catchUp.run)
        r.todayValid = true;  // the record is the day the catch-up closes
    if (!r.todayValid) {
        r.todayBoxes = clearedTodayBoxes();
        r.txtDSR = r.txtAmtLastRain = QStringLiteral("0");
        return r;
    }
    const TodayFileRecord& t = r.today.record;
    r.todayBoxes = todayBoxes(t.ext, units);
    r.txtDSR = QString::number(t.DaySinceRain);
    r.txtAmtLastRain = lastRainText(t.LastRain, units);
    r.rainSince = rainSinceItem(t.ext.raintoday, mode, units);

    // Closed, but not triggered: the next instant's catch-up minute must stay armed.
    if (r.catchUp.run)
        latch.closed = r.catchUp.instant;
    // The trigger closes it: the day held runs to the file's stamp.
    if (r.catchUp.leftToTrigger)
        latch.seen = t.stamp;
    return r;
}

}  // namespace records
