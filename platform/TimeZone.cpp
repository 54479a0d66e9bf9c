#include "platform/TimeZone.h"

#include <QTimeZone>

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

TimeZoneInformation SystemTimeZone::current() const
{
    const QTimeZone zone = systemZone();
    const QDateTime now = QDateTime::currentDateTime();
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

}  // namespace platform
