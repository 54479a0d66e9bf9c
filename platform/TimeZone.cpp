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

TimeZoneInformation SystemTimeZone::current() const
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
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
