#pragma once
#include <QDateTime>
#include <QtGlobal>

namespace platform {

// The computer's clock and the millisecond tick count. Tests install a clock
// whose time they set and whose sleeps advance it.
class Clock {
public:
    virtual ~Clock() = default;
    // The computer's local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; wraps around at 2^32.
    virtual quint32 tickCount() const = 0;
    // Sleeps without processing events.
    virtual void sleep(int ms) = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    quint32 tickCount() const override;
    void sleep(int ms) override;
};

}  // namespace platform
