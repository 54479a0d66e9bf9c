#pragma once
// Wall-clock times: a date and a time of day as a clock shows them, with no
// time-zone rule between them. The station's console keeps such a clock (it
// knows nothing of daylight saving), so its times are held, compared, stored
// and read back as wall-clock times, and a time in an hour the computer's
// zone skips or repeats is as good as any other. Where one is compared with
// the computer's clock, the computer's local wall-clock time is taken the
// same way.
//
// A wall-clock time is a QDateTime set to Qt::UTC: its comparisons and its
// arithmetic (addSecs, secsTo) are then plain clock arithmetic. Qt::UTC
// stands here for "no zone", never for Greenwich: computerInstant gives the
// instant the computer's zone makes of it.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

// The wall-clock time of a date and a time of day (invalid when either is).
QDateTime wallClock(const QDate& date, const QTime& time);
// The wall-clock time dt shows: its own date and time of day.
QDateTime wallClock(const QDateTime& dt);
// The computer's local date and time on the program's clock, as a wall-clock
// time.
QDateTime wallClockNow();

// Reads a date-time text written by a pattern without a zone as a wall-clock
// time; invalid when the text does not follow the pattern.
QDateTime readWallClock(const QLocale& locale, const QString& text, const QString& pattern);

// The instant a wall-clock time of the computer's zone stands for, as a
// local QDateTime. A time that the change to daylight saving skips keeps the
// offset in force before the change; one the change back repeats is the
// zone's choice of its two instants.
QDateTime computerInstant(const QDateTime& wall);

}  // namespace platform
