#pragma once
#include <QDateTime>
#include <QObject>
#include <QtGlobal>

#include <functional>

namespace platform {

class ClockTimer;

// The computer's clock and the millisecond tick count. Tests install a clock
// whose time they set and whose sleeps advance it. The clock also runs the
// timers made on it (platform/ClockTimer.h): the computer's clock from the
// event loop, a test's clock when the test moves its time on.
class Clock {
public:
    virtual ~Clock() = default;
    // The computer's local date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds since an arbitrary start; wraps around at 2^32.
    virtual quint32 tickCount() const = 0;
    // Sleeps without processing events.
    virtual void sleep(int ms) = 0;
    // Runs f once ms have passed on this clock, unless context has gone by
    // then: from the event loop on the computer's clock. A test's clock,
    // whose sleeps move its time on, sleeps them and runs f at once, so the
    // caller must leave nothing to do after this call.
    virtual void after(int ms, QObject* context, std::function<void()> f)
    {
        (void)context;
        sleep(ms);
        f();
    }

protected:
    friend class ClockTimer;
    // Arms t to fire ms from now on this clock, and takes it back. The
    // computer's clock (and a test clock that keeps no timers of its own)
    // runs them from the event loop.
    virtual void arm(ClockTimer& t, int ms);
    virtual void disarm(ClockTimer& t);
    // For a clock that keeps its timers: t is due (it has been taken off
    // the clock's list), or the clock goes away while t is armed on it.
    static void fire(ClockTimer& t);
    static void forget(ClockTimer& t);
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    quint32 tickCount() const override;
    void sleep(int ms) override;
    void after(int ms, QObject* context, std::function<void()> f) override;
};

}  // namespace platform
