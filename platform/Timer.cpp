#include "platform/Timer.h"

#include "platform/EventPump.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <limits>

namespace platform {
namespace {

qint64 nowNs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

}  // namespace

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (sleeps())
            wake();
        else
            dispatchEvent([this] { emit tick(); });
    });
}

void Timer::setInterval(int ms)
{
    if (!sleeps()) {
        interval_ = ms;
        timer_.setInterval(ms);  // a running timer starts its count again
        return;
    }
    catchUp();
    interval_ = ms;
    if (active_) {
        nextDueNs_ = nowNs() + qint64(ms) * 1000000;
        plan();
    }
}

void Timer::start()
{
    if (!sleeps()) {
        if (!timer_.isActive())
            timer_.start();
        return;
    }
    if (active_)
        return;
    active_ = true;
    nextDueNs_ = nowNs() + qint64(interval_) * 1000000;
    plan();
}

void Timer::stop()
{
    if (sleeps())
        catchUp();
    active_ = false;
    timer_.stop();
}

void Timer::restart()
{
    if (!sleeps()) {
        timer_.start();
        return;
    }
    catchUp();
    active_ = true;
    nextDueNs_ = nowNs() + qint64(interval_) * 1000000;
    plan();
}

bool Timer::isActive() const
{
    return sleeps() ? active_ : timer_.isActive();
}

int Timer::remainingTime() const
{
    if (!sleeps())
        return timer_.remainingTime();
    if (!active_)
        return -1;
    return int(std::max<qint64>(0, (nextDueNs_ - nowNs() + 999999) / 1000000));
}

void Timer::setQuietTicks(std::function<int()> quiet)
{
    const bool running = isActive();
    const int left = remainingTime();
    timer_.stop();
    active_ = false;
    quiet_ = std::move(quiet);
    timer_.setSingleShot(sleeps());
    if (!running)
        return;
    if (!sleeps()) {
        timer_.start(std::max(left, 0));  // the first tick keeps its time,
        timer_.setInterval(interval_);    // the ones after it their period
        return;
    }
    active_ = true;
    nextDueNs_ = nowNs() + qint64(std::max(left, 0)) * 1000000;
    plan();
}

void Timer::inTickOrder(const std::function<void()>& change)
{
    if (sleeps())
        catchUp();
    change();
    if (sleeps())
        plan();
}

void Timer::catchUp()
{
    if (dispatching_)
        return;
    dispatching_ = true;
    const qint64 now = nowNs();
    // A tick's handler may stop or restart the timer: the loop ends then.
    while (active_ && nextDueNs_ <= now) {
        if (interval_ <= 0) {
            // As a zero-interval QTimer: one tick for each pass of the loop.
            dispatchEvent([this] { emit tick(); });
            break;
        }
        nextDueNs_ += qint64(interval_) * 1000000;
        dispatchEvent([this] { emit tick(); });
    }
    dispatching_ = false;
}

void Timer::plan()
{
    if (!active_ || dispatching_)
        return;
    const qint64 quiet = std::max(0, quiet_());
    const qint64 wakeNs = nextDueNs_ + quiet * qint64(interval_) * 1000000;
    // Rounded up: a wake a fraction early would find the tick not yet due.
    const qint64 waitMs = std::max<qint64>(0, (wakeNs - nowNs() + 999999) / 1000000);
    timer_.start(int(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
}

void Timer::wake()
{
    catchUp();
    plan();
}

}  // namespace platform
