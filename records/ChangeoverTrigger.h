#pragma once
// When the weather day ends, by the station's clock. The day ends at the
// changeover instant (00:00:01, 09:00:01 or 10:00:01); the changeover runs on
// a block in the ten seconds before the instant's hour begins (the window) or,
// when no block came then, on a block in the first minute of that hour (the
// catch-up minute). A latch keyed by the instant closed makes it run once per
// instant, whatever the window, the catch-up minute and the start-up load see.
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
};

enum class ChangeoverKind { None, Window, CatchUp };

struct ChangeoverDecision {
    ChangeoverKind kind = ChangeoverKind::None;
    QDateTime instant;  // the instant the changeover closes
    bool run() const { return kind != ChangeoverKind::None; }
};

// The trigger for one block: re-arms ChangeTriggered 61 s or more after
// today's instant, then decides. A decision to run must be followed by
// markClosed before the changeover work starts.
ChangeoverDecision decideChangeover(const QDateTime& reading, ChangeoverTime mode, ChangeoverLatch& latch);
void markClosed(ChangeoverLatch& latch, const QDateTime& instant);

// The latch after a start: the instant that the changeover which wrote the
// yesterday file closed (its stamp is that changeover's reading less one
// minute). Invalid for an invalid stamp.
QDateTime closedInstantOfYesterdayStamp(const QDateTime& stamp, ChangeoverTime mode);

struct StartupCatchUp {
    bool run = false;
    QDateTime instant;     // the latest instant at or before the reading: mark it closed
    QDate almanacDate;     // the date of the day the stored record belongs to
};

// The start-up load's catch-up: the stored day (stamp of a valid today file,
// none when the file was missing, stale or unreadable) ended before the
// latest instant at or before the reading, by more than 10 seconds, and that
// instant was not closed yet. Never after a units change.
StartupCatchUp decideStartupCatchUp(const std::optional<QDateTime>& todayStamp, const QDateTime& reading,
                                    ChangeoverTime mode, const ChangeoverLatch& latch, bool unitsChanged);

}  // namespace records
