#include "platform/WallClock.h"

#include "platform/Clock.h"
#include "platform/Services.h"

namespace platform {

QDateTime wallClock(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime& dt)
{
    return wallClock(dt.date(), dt.time());
}

QDateTime wallClockNow()
{
    return wallClock(clock().now());
}

QDateTime readWallClock(const QLocale& locale, const QString& text, const QString& pattern)
{
    // Read as a UTC time, so that no rule of the computer's zone can refuse
    // a time of an hour it skips or choose between the two of an hour it
    // repeats. The zone goes first: after an AM/PM word that ends the text
    // (as "PG" does in Malay) Qt would no longer read that word.
    return locale.toDateTime(QStringLiteral("Z ") + text, QStringLiteral("t ") + pattern);
}

QDateTime computerInstant(const QDateTime& wall)
{
    if (!wall.isValid())
        return {};
    const QDateTime local(wall.date(), wall.time());
    if (local.isValid())
        return local;
    // Skipped by a change to daylight saving: the offset of the last hour
    // before the gap (a gap is an hour, rarely two).
    for (int hoursBack = 1; hoursBack <= 24; ++hoursBack) {
        const QDateTime before = wall.addSecs(-3600 * hoursBack);
        const QDateTime earlier(before.date(), before.time());
        if (earlier.isValid())
            return QDateTime(wall.date(), wall.time(), Qt::OffsetFromUTC, earlier.offsetFromUtc()).toLocalTime();
    }
    return {};
}

}  // namespace platform
