/*
 * Wraps a precise QTimer; each timeout emits tick inside dispatchEvent, and start leaves a running
 * count alone.
 */
#include "platform/Timer.h"

#include "platform/EventPump.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { dispatchEvent([this] { emit tick(); }); });
}

void Timer::start()
{
    if (!timer_.isActive())
        timer_.start();
}

}  // namespace platform
