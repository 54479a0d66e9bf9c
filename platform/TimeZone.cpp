#include "platform/TimeZone.h"

#include <QTimeZone>

#include <algorithm>
#include <cstdlib>
#include <string>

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
    const char* tz = std::getenv("TZ");
    if (!tz)
        return QTimeZone::systemTimeZone();
    thread_local std::string kept;
    thread_local QTimeZone zone;
    thread_local bool made = false;
    if (!made || kept != tz) {
        zone = QTimeZone::systemTimeZone();
        kept = tz;
        made = true;
    }
    return zone;
}

constexpr qint64 HourMs = 3600 * 1000;
constexpr qint64 UnixEpochDay = 2440588;  // the Julian day of 1970-01-01

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// True when no time of a local hour can be read at another offset: the C
// library gives the zone this offset and daylight-saving flag for the whole
// hour and for 26 hours either side (further than any zone's offset can move),
// looked at every quarter of an hour.
bool offsetHoldsForHour(qint64 hour, qint64 offset, bool dst)
{
    tzset();  // the zone TZ names now, as the conversion just made used it
    constexpr qint64 Margin = 26 * HourMs, Step = HourMs / 4;
    const qint64 first = hour * HourMs - offset - Margin, last = hour * HourMs + HourMs - 1 - offset + Margin;
    for (qint64 at = first;; at = std::min(at + Step, last)) {
        const time_t seconds = time_t(floorDiv(at, 1000));
        tm parts{};
        if (!localtime_r(&seconds, &parts) || qint64(parts.tm_gmtoff) * 1000 != offset || (parts.tm_isdst > 0) != dst)
            return false;
        if (at == last)
            return true;
    }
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

qint64 utcMSecs(const QDateTime& t)
{
    const char* tz = std::getenv("TZ");
    if (!tz || t.timeSpec() != Qt::LocalTime || !t.isValid())
        return t.toMSecsSinceEpoch();
    const QDate date = t.date();
    const int year = date.year();
    if (year <= 1970 || year >= 2100)  // the years the C library's rules are sure for
        return t.toMSecsSinceEpoch();
    const qint64 local = (date.toJulianDay() - UnixEpochDay) * 24 * HourMs + t.time().msecsSinceStartOfDay();
    const qint64 hour = floorDiv(local, HourMs);
    const bool dst = t.isDaylightTime();  // kept with the value: no conversion
    struct Kept {
        std::string tz;
        qint64 hour = 0;
        bool dst = false;
        qint64 offset = 0;
        bool holds = false;  // the offset holds for the whole hour
        bool made = false;
    };
    thread_local Kept kept;
    const bool same = kept.made && kept.hour == hour && kept.dst == dst && kept.tz == tz;
    if (same && kept.holds)
        return local - kept.offset;
    const qint64 exact = t.toMSecsSinceEpoch();
    if (!same) {
        kept.tz = tz;
        kept.hour = hour;
        kept.dst = dst;
        kept.offset = local - exact;
        kept.holds = offsetHoldsForHour(hour, kept.offset, dst);
        kept.made = true;
    }
    return exact;
}

}  // namespace platform
