#pragma once
// The program's window timers on the test clock. Their real intervals are
// parked at a day, so none fires by the computer's clock during a run; each
// one the program has running ticks here instead when the test clock passes
// its next tick (an interval after it was seen starting), in time order, ties
// in the order the timers were given. A timer stopped and started again
// within one step is not seen to restart: it keeps its count.
#include <QList>
#include <QString>
#include <functional>

namespace platform {
class Timer;
}

namespace identity {

class VirtualTimers {
public:
    struct Named {
        QString name;
        platform::Timer* timer;
    };
    // now(): the tick count the current step stands for (a timer seen
    // starting in it ticks first an interval after it, however long the step
    // slept on the test clock); setTime(ticks): the next step stands for
    // ticks, and the test clock moves there.
    VirtualTimers(std::function<quint32()> now, std::function<void(quint32)> setTime)
        : now_(std::move(now)), setTime_(std::move(setTime))
    {
    }

    // The timers of a (new) program; the previous ones are forgotten.
    void attach(const QList<Named>& timers);
    // Notes which timers run now.
    void observe();
    // Fires every tick due up to until, each a step of its own followed by
    // afterTick(name).
    void runUntil(quint32 until, const std::function<void(const QString&)>& afterTick);

private:
    struct Entry {
        Named named;
        int interval = 0;  // the program's interval
        bool running = false;
        quint32 due = 0;
    };
    void park(Entry& e);

    std::function<quint32()> now_;
    std::function<void(quint32)> setTime_;
    QList<Entry> entries_;
};

}  // namespace identity
