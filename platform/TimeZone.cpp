#include "platform/TimeZone.h"

#include <QTimeZone>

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
// it) the library read the zone once, when TZ got its value, and keeps it
// even if the computer's zone file changes later: the zone is made once for
// each value of TZ, so the program's zone stays the C library's. (State for
// agreement, not for speed.) With TZ unset the library looks the zone up
// every time, and so does this.
QTimeZone systemZone()
{
    const char* tz = std::getenv("TZ");
    if (!tz)
        return QTimeZone::systemTimeZone();
    struct ZoneOfTz {
        std::string tz;
        QTimeZone zone;
        bool made = false;
    };
    thread_local ZoneOfTz read;
    if (!read.made || read.tz != tz) {
        read.zone = QTimeZone::systemTimeZone();
        read.tz = tz;
        read.made = true;
    }
    return read.zone;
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
    return informationAt(systemZone(), QDateTime::currentDateTime());
}

}  // namespace platform
