/*
 * Arms a timer on the program's clock and keeps that clock in clock_, so stop, the destructor and
 * fire reach the clock it was armed on.
 */
#include "platform/ClockTimer.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <algorithm>

namespace platform {

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    eventTimer_.setSingleShot(true);
    connect(&eventTimer_, &QTimer::timeout, this, &ClockTimer::fire);
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::start(int ms)
{
    stop();
    interval_ = std::max(0, ms);
    clock_ = &clock();
    clock_->arm(*this, interval_);
}

void ClockTimer::stop()
{
    if (Clock* c = std::exchange(clock_, nullptr))
        c->disarm(*this);
}

void ClockTimer::fire()
{
    if (!clock_)
        return;
    // Rearming before emitting lets a handler's stop() or start() have the last word.
    if (singleShot_)
        clock_ = nullptr;
    else
        clock_->arm(*this, interval_);
    emit timeout();
}

}  // namespace platform
