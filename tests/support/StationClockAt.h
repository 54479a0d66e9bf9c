#pragma once
// Sets a station clock as the time decoder leaves it after a time record.
#include "station/StationClock.h"
#include "platform/WallClock.h"

#include <QDateTime>
#include <QString>

namespace testclock {

// The time's six digits as the console sends them: "18:05:09" gives
// 180509 (any character that is no digit counts as the digit it stands
// for in hexadecimal: "1A:00:00").
inline ConsoleDigits timeDigits(const QString& hms)
{
    ConsoleDigits d;
    for (const QChar c : hms) {
        if (c == QLatin1Char(':'))
            continue;
        d.nibbles = d.nibbles << 4 | quint32(QString(c).toUInt(nullptr, 16));
        ++d.count;
    }
    return d;
}

// A record that sent this time, day and month; dtvar is left alone.
inline void sent(StationClock& k, const QString& hms, int day = 13, int month = 12)
{
    k.time = timeDigits(hms);
    k.day = day;
    k.month = month;
    k.logdateCleared = false;
}

// A valid record of this time: the digits and dtvar (the console's
// wall-clock time, as the time decoder leaves it).
inline void at(StationClock& k, const QDateTime& at)
{
    sent(k, at.time().toString(QStringLiteral("HH:mm:ss")), at.date().day(), at.date().month());
    k.dtvar = platform::wallClock(at);
    k.HaveValidDate = true;
}

}  // namespace testclock
