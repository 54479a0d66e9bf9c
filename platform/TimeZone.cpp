#include "platform/TimeZone.h"

#include <QTimeZone>

#include <algorithm>

#include <time.h>

namespace platform {

void readTimeZoneOnce()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    tzset();
}

namespace {

// The zone the C library works in. With TZ set (as readTimeZoneOnce leaves
// it) the library has read the zone once for good, so the zone is made once
// for each value of TZ rather than looked up in the system's files on every
// call; with TZ unset it is looked up every time, as the library does.
QTimeZone systemZone()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        return QTimeZone::systemTimeZone();
    thread_local QByteArray tz;
    thread_local QTimeZone zone;
    thread_local bool made = false;
    const QByteArray now = qgetenv("TZ");
    if (!made || now != tz) {
        zone = QTimeZone::systemTimeZone();
        tz = now;
        made = true;
    }
    return zone;
}

}  // namespace

namespace {

TimeZoneInformation informationAt(const QTimeZone& zone, const QDateTime& now)
{
    TimeZoneInformation info;
    info.Bias = -zone.standardTimeOffset(now) / 60;
    info.StandardBias = 0;
    // The daylight saving of the zone: this year's, or -60 as on most zones.
    int dst = zone.hasDaylightTime() ? zone.daylightTimeOffset(now) : 0;
    if (dst == 0 && zone.hasDaylightTime()) {
        for (int m = 1; m <= 12 && dst == 0; ++m)
            dst = zone.daylightTimeOffset(QDateTime(QDate(now.date().year(), m, 15), QTime(12, 0)));
    }
    info.DaylightBias = -dst / 60;
    info.DaylightInForce = zone.isDaylightTime(now);
    return info;
}

}  // namespace

TimeZoneInformation SystemTimeZone::current() const
{
    const QTimeZone zone = systemZone();
    // What the zone says holds from one of its transitions to the next (and
    // the daylight saving looked up in other months for the whole year): it is
    // worked out again only after the next transition, in a new year or for
    // another zone.
    struct Kept {
        QTimeZone zone;
        qint64 from = 0, until = -1;
        TimeZoneInformation info;
    };
    thread_local Kept kept;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    if (!(kept.zone == zone) || ms < kept.from || ms >= kept.until) {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(ms);
        kept.info = informationAt(zone, now);
        kept.zone = zone;
        kept.from = ms;
        const QTimeZone::OffsetData next = zone.nextTransition(now);
        const qint64 newYear = QDateTime(QDate(now.date().year() + 1, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
        kept.until = next.atUtc.isValid() ? std::min(next.atUtc.toMSecsSinceEpoch(), newYear) : newYear;
    }
    return kept.info;
}

}  // namespace platform
