#pragma once
#include <QDateTime>

namespace platform {

// The computer's time zone in the terms the program works with: minutes to
// add to local time to get UTC (positive west of Greenwich).
struct TimeZoneInformation {
    int Bias = 0;          // standard offset, minutes
    int StandardBias = 0;  // added to Bias in standard time
    int DaylightBias = 0;  // added to Bias in daylight time (usually -60)
    bool DaylightInForce = false;
};

class TimeZoneSource {
public:
    virtual ~TimeZoneSource() = default;
    virtual TimeZoneInformation current() const = 0;
};

// Lets the C library read the computer's time zone once. With TZ unset, every
// local-time conversion (mktime, localtime, and Qt's through them) reads
// /etc/localtime again; naming that file in TZ, which means the same zone,
// has it read only the first time. A TZ that is set is kept. Runs before any
// other thread starts (it sets an environment variable).
void readTimeZoneOnce();

class SystemTimeZone final : public TimeZoneSource {
public:
    TimeZoneInformation current() const override;
};

}  // namespace platform
