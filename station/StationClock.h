#pragma once
// The station's clock: dtvar is the program's "now" for the day logic, log
// stamps and uploads, the console's wall-clock time (platform/WallClock.h);
// it is invalid (empty) until the first reading. Beside
// it the clock as the console sent it in its latest time record, valid or
// not: the logs, the pages and the windows name a reading's time by it
// (fmt::clockTime and its neighbours make those texts).
#include "station/StationReading.h"

#include <QDateTime>
#include <QTime>

struct StationClock {
    QDateTime dtvar;
    bool HaveValidDate = false;
    // The time's six digits (hours, minutes, seconds) as they came, a
    // corrupt digit too; none before the first time record.
    ConsoleDigits time;
    int day = 0;    // the day of the month the day's digits start with
    int month = 0;  // 1..12; 0 names no month
    // A start-of-day load that found yesterday's file stale clears the
    // reading's day for the day file and the logs until the next time record.
    bool logdateCleared = false;
    QDateTime TChange;  // today's changeover instant

    // True once a time record has been read.
    bool sent() const { return time.count == 6; }
    // The time the digits name; invalid while a digit is no decimal digit or
    // the time does not exist (25:00:00).
    QTime sentTime() const
    {
        if (!sent())
            return {};
        int v[6];
        for (int i = 0; i < 6; ++i) {
            v[i] = int(time.nibbles >> (4 * (5 - i)) & 0xF);
            if (v[i] > 9)
                return {};
        }
        const int h = v[0] * 10 + v[1], m = v[2] * 10 + v[3], s = v[4] * 10 + v[5];
        if (h > 23 || m > 59 || s > 59)
            return {};
        return QTime(h, m, s);
    }
};
