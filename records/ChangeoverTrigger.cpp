#include "records/ChangeoverTrigger.h"

#include "platform/WallClock.h"

namespace records {

ChangeoverTime changeoverTime(const ChangeoverSettings& s)
{
    if (s.tmidnight)
        return ChangeoverTime::Midnight;
    return s.AddOneHour ? ChangeoverTime::TenAm : ChangeoverTime::NineAm;
}

int changeoverHour(ChangeoverTime mode)
{
    switch (mode) {
    case ChangeoverTime::Midnight: return 0;
    case ChangeoverTime::NineAm: return 9;
    case ChangeoverTime::TenAm: return 10;
    }
    return 9;
}

QDateTime changeoverInstant(const QDate& day, ChangeoverTime mode)
{
    return platform::wallClock(day, QTime(changeoverHour(mode), 0, 1));
}

QDateTime todaysChangeoverInstant(const QDateTime& reading, ChangeoverTime mode)
{
    return changeoverInstant(reading.date(), mode);
}

QDateTime latestChangeoverAtOrBefore(const QDateTime& t, ChangeoverTime mode)
{
    const QDateTime today = changeoverInstant(t.date(), mode);
    return today <= t ? today : changeoverInstant(t.date().addDays(-1), mode);
}

QString changeoverWord(ChangeoverTime mode)
{
    switch (mode) {
    case ChangeoverTime::Midnight: return QStringLiteral("Midnight");
    case ChangeoverTime::NineAm: return QStringLiteral("9.00am");
    case ChangeoverTime::TenAm: return QStringLiteral("10.00am");
    }
    return {};
}

QString changeoverPhrase(ChangeoverTime mode)
{
    switch (mode) {
    case ChangeoverTime::Midnight: return QStringLiteral(" midnight ");
    case ChangeoverTime::NineAm: return QStringLiteral(" 9.00am ");
    case ChangeoverTime::TenAm: return QStringLiteral(" 10.00am ");
    }
    return {};
}

namespace {

// The first instant after t.
QDateTime firstChangeoverAfter(const QDateTime& t, ChangeoverTime mode)
{
    return changeoverInstant(latestChangeoverAtOrBefore(t, mode).date().addDays(1), mode);
}

bool closedAtOrAfter(const ChangeoverLatch& latch, const QDateTime& instant)
{
    return latch.closed.isValid() && latch.closed >= instant;
}

// How many instants up to the one closed passed since the day held was last
// seen (or closed), and the first of them.
void countPassed(ChangeoverDecision& d, const ChangeoverLatch& latch, ChangeoverTime mode)
{
    d.dayEnded = d.instant;
    if (!d.lastSeen.isValid())
        return;
    QDateTime from = d.lastSeen;
    if (latch.closed.isValid() && latch.closed > from)
        from = latch.closed;
    const QDateTime first = firstChangeoverAfter(from, mode);
    if (first < d.instant) {
        d.dayEnded = first;
        d.passed = int(first.date().daysTo(d.instant.date())) + 1;
    }
}

}  // namespace

ChangeoverDecision decideChangeover(const QDateTime& reading, ChangeoverTime mode, ChangeoverLatch& latch)
{
    ChangeoverDecision d;
    if (!reading.isValid())
        return d;
    d.lastSeen = latch.seen;
    latch.seen = reading;
    if (latch.ChangeTriggered && todaysChangeoverInstant(reading, mode).secsTo(reading) >= 61)
        latch.ChangeTriggered = false;

    const QTime t = reading.time();
    const int hour = changeoverHour(mode);
    const int windowHour = (hour + 23) % 24;
    if (t.hour() == windowHour && t.minute() == 59 && t.second() >= 50) {
        // The window closes the instant that follows it (tomorrow's, at midnight).
        const QDate day = mode == ChangeoverTime::Midnight ? reading.date().addDays(1) : reading.date();
        d.instant = changeoverInstant(day, mode);
        d.kind = ChangeoverKind::Window;
    } else if (t.hour() == hour && t.minute() == 0 && !latch.ChangeTriggered) {
        d.instant = changeoverInstant(reading.date(), mode);
        d.kind = ChangeoverKind::CatchUp;
    }
    // One changeover per instant: a second block in the window, or the
    // catch-up minute after the start-up load closed the day, finds it closed.
    if (d.run() && latch.closed.isValid() && latch.closed == d.instant)
        d.kind = ChangeoverKind::None;

    // No block reached the last instant in time (the previous one came
    // before it) and nothing closed it: this block closes the day late.
    if (!d.run() && d.lastSeen.isValid()) {
        const QDateTime latest = latestChangeoverAtOrBefore(reading, mode);
        if (d.lastSeen < latest && !closedAtOrAfter(latch, latest)) {
            d.instant = latest;
            d.kind = ChangeoverKind::Late;
        }
    }
    if (d.run())
        countPassed(d, latch, mode);
    return d;
}

void markClosed(ChangeoverLatch& latch, const QDateTime& instant)
{
    latch.ChangeTriggered = true;
    latch.closed = instant;
}

void markClosed(ChangeoverLatch& latch, const ChangeoverDecision& d)
{
    if (d.kind == ChangeoverKind::Late)
        latch.closed = d.instant;
    else
        markClosed(latch, d.instant);
}

QDateTime closedInstantOfYesterdayStamp(const QDateTime& stamp, ChangeoverTime mode)
{
    if (!stamp.isValid())
        return {};
    // The changeover ran at most 11 s before its instant (the window) or after
    // it (the catch-up minute, the start-up load): the latest instant at or
    // before its reading time plus 11 s is the one it closed.
    return latestChangeoverAtOrBefore(stamp.addSecs(60 + 11), mode);
}

StartupCatchUp decideStartupCatchUp(const std::optional<QDateTime>& todayStamp, const QDateTime& reading,
                                    ChangeoverTime mode, const ChangeoverLatch& latch, bool unitsChanged, bool stale)
{
    StartupCatchUp c;
    if (unitsChanged || !todayStamp || !todayStamp->isValid() || !reading.isValid())
        return c;
    const QDateTime latest = latestChangeoverAtOrBefore(reading, mode);
    // A file saved in the window (at most 10 s before the instant) or later
    // belongs to the new day already.
    if (todayStamp->secsTo(latest) <= 10)
        return c;
    // The stored day ends at the first instant more than 10 s after its stamp.
    QDateTime end = changeoverInstant(todayStamp->date(), mode);
    if (todayStamp->secsTo(end) <= 10)
        end = changeoverInstant(todayStamp->date().addDays(1), mode);
    // A changeover closed it already (the yesterday file tells which).
    if (latch.closed.isValid() && latch.closed >= end)
        return c;
    // Within 61 s of the instant the trigger still closes the day itself.
    if (!stale && latest.secsTo(reading) <= 61) {
        c.leftToTrigger = true;
        return c;
    }
    c.run = true;
    c.instant = latest;
    // The almanac dates a day by the instant it ended at less one minute.
    c.almanacDate = end.addSecs(-60).date();
    c.late = stale;
    c.dayEnded = end;
    c.passed = int(end.date().daysTo(latest.date())) + 1;
    return c;
}

}  // namespace records
