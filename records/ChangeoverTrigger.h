#pragma once
// When the weather day ends, by the station's clock. The day ends at the
// changeover instant (00:00:01, 09:00:01 or 10:00:01); the changeover runs on
// a block in the ten seconds before the instant's hour begins (the window) or,
// when no block came then, on a block in the first minute of that hour (the
// catch-up minute). When no block was processed around the instant at all (a
// silent or lost link, a stall), the first block after it closes the day
// late. A latch keyed by the instant closed makes it run once per instant,
// whatever the window, the catch-up minute, a late close and the start-up
// load see. Every time here is the station's wall-clock time
// (platform/WallClock.h), whatever the computer's zone does meanwhile.
#include "core/Settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace records {

enum class ChangeoverTime { Midnight, NineAm, TenAm };

// The mode of the settings: midnight, else 9.00 am or, with the extra hour, 10.00 am.
ChangeoverTime changeoverTime(const ChangeoverSettings& s);

// The hour of the mode's instant: 0, 9 or 10.
int changeoverHour(ChangeoverTime mode);
// The instant of the given day: 00:00:01, 09:00:01 or 10:00:01.
QDateTime changeoverInstant(const QDate& day, ChangeoverTime mode);
// Today's instant (TChange): the reading's date at the mode's instant.
QDateTime todaysChangeoverInstant(const QDateTime& reading, ChangeoverTime mode);
// The latest instant at or before t.
QDateTime latestChangeoverAtOrBefore(const QDateTime& t, ChangeoverTime mode);

// The almanac's word for the mode: "Midnight", "9.00am" or "10.00am" (cotime).
QString changeoverWord(ChangeoverTime mode);
// The large-text window's: " midnight ", " 9.00am " or " 10.00am ".
QString changeoverPhrase(ChangeoverTime mode);

struct ChangeoverLatch {
    bool ChangeTriggered = false;  // set by a changeover, re-armed 61 s after today's instant
    QDateTime closed;              // the last instant whose day was closed
    // The reading of the last block the trigger saw: the day held runs to
    // here. Invalid before the first block of a run, so only an instant that
    // passes while the program runs (or one the start-up load hands over)
    // can be closed late.
    QDateTime seen;
};

// Late: the first block after an instant that no block reached in time.
enum class ChangeoverKind { None, Window, CatchUp, Late };

struct ChangeoverDecision {
    ChangeoverKind kind = ChangeoverKind::None;
    QDateTime instant;  // the instant the changeover closes
    // The instants passed with no block since the last one seen, this one
    // included (more than 1 after a silence of a day or more), and the
    // earliest of them: the day held ended there.
    int passed = 1;
    QDateTime dayEnded;
    QDateTime lastSeen;  // the reading of the block before this one (invalid on the first)
    bool run() const { return kind != ChangeoverKind::None; }
    // The day held ended at an earlier instant than this block's own: it is
    // dated by that instant and the delay goes to the log.
    bool late() const { return kind == ChangeoverKind::Late || passed > 1; }
};

// The trigger for one block: re-arms ChangeTriggered 61 s or more after
// today's instant, then decides. A decision to run must be followed by
// markClosed before the changeover work starts.
ChangeoverDecision decideChangeover(const QDateTime& reading, ChangeoverTime mode, ChangeoverLatch& latch);
void markClosed(ChangeoverLatch& latch, const QDateTime& instant);
// As above for a decision: a late close leaves ChangeTriggered alone, since
// it may close yesterday's instant and today's catch-up minute must stay armed.
void markClosed(ChangeoverLatch& latch, const ChangeoverDecision& d);

// The latch after a start: the instant that the changeover which wrote the
// yesterday file closed (its stamp is that changeover's reading less one
// minute). Invalid for an invalid stamp.
QDateTime closedInstantOfYesterdayStamp(const QDateTime& stamp, ChangeoverTime mode);

struct StartupCatchUp {
    bool run = false;
    QDateTime instant;     // the latest instant at or before the reading: mark it closed
    QDate almanacDate;     // the date of the day the stored record belongs to
    // The stored day ended at that instant but the reading is at most 61 s
    // past it: the trigger closes the day (its catch-up minute, with the
    // changeover mail, or a late close just after it); seen it as of the stamp.
    bool leftToTrigger = false;
    // A stale file's day, recorded more than a day after it ended: the
    // instant it ended and the instants passed since, that one included.
    bool late = false;
    QDateTime dayEnded;
    int passed = 1;
};

// The start-up load's catch-up: the stored day (the stamp of the today file)
// ended at the first instant more than 10 seconds after its stamp, at or
// before the latest instant at or before the reading, and no changeover has
// closed it yet (the latch's instant is earlier). A valid file's day is
// recorded here once the reading lies more than 61 s after the latest
// instant (before that the trigger closes it); a stale file's day
// (stale: older than the file's age limit) is recorded here however old, once,
// as late, with no records for the days in between. Never after a units
// change.
StartupCatchUp decideStartupCatchUp(const std::optional<QDateTime>& todayStamp, const QDateTime& reading,
                                    ChangeoverTime mode, const ChangeoverLatch& latch, bool unitsChanged,
                                    bool stale = false);

}  // namespace records
