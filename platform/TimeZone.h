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

class SystemTimeZone final : public TimeZoneSource {
public:
    TimeZoneInformation current() const override;
};

}  // namespace platform
