/*
 * Gives ClockTimer's default handling, an event-loop QTimer per timer, and the computer's clock:
 * local time, a monotonic millisecond count, a sleep that handles no events, and delayed calls
 * through Qt's single-shot timer.
 */
#include "platform/Clock.h"

#include "platform/ClockTimer.h"

#include <QThread>
#include <QTimer>
#include <time.h>

namespace platform {

void Clock::arm(ClockTimer& t, int ms)
{
    t.eventTimer_.start(ms);
}

void Clock::disarm(ClockTimer& t)
{
    t.eventTimer_.stop();
}

void Clock::fire(ClockTimer& t)
{
    t.fire();
}

void Clock::forget(ClockTimer& t)
{
    t.clock_ = nullptr;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

quint32 SystemClock::tickCount() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Cutting the 64-bit milliseconds to 32 bits makes the count wrap about every 49.7 days.
    return quint32(quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u);
}

void SystemClock::sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

void SystemClock::after(int ms, QObject* context, std::function<void()> f)
{
    QTimer::singleShot(ms, context, std::move(f));
}

}  // namespace platform
