/*
 * Stops the program's timers from firing on the computer's clock and fires them from the test
 * clock instead. park re-reads each timer's interval and pushes it back to a day; observe notes
 * timers that have just started. runUntil repeatedly fires the earliest due tick, moves the test
 * clock to it, and observes again.
 */
#include "app/identity/VirtualTimers.h"

#include "platform/EventPump.h"
#include "platform/Timer.h"

#include <algorithm>

namespace identity {
namespace {

// A day in milliseconds: 86,400,000.
constexpr int Parked = 24 * 3600 * 1000;

}  // namespace

void VirtualTimers::park(Entry& e)
{
    // An interval the program set since the last look is its interval now.
    const int set = e.named.timer->interval();
    // Any interval other than Parked was set by the program since the last look.
    if (set != Parked) {
        e.interval = set;
        e.named.timer->setInterval(Parked);
    }
}

void VirtualTimers::attach(const QList<Named>& timers)
{
    entries_.clear();
    for (const Named& n : timers) {
        Entry e;
        e.named = n;
        park(e);
        entries_ << e;
    }
}

void VirtualTimers::observe()
{
    const quint32 now = now_();
    for (Entry& e : entries_) {
        park(e);
        const bool running = e.named.timer->isActive();
        if (running && !e.running)
            e.due = now + quint32(std::max(e.interval, 1));
        e.running = running;
    }
}

void VirtualTimers::runUntil(quint32 until, const std::function<void(const QString&)>& afterTick)
{
    for (;;) {
        Entry* first = nullptr;
        for (Entry& e : entries_)
            if (e.running && e.due <= until && (!first || e.due < first->due))
                first = &e;
        if (!first)
            return;
        const quint32 at = first->due;
        setTime_(at);
        // Due moves one interval on before the tick is emitted: due 1000 with interval 250 next
        // falls at 1250.
        first->due = at + quint32(std::max(first->interval, 1));
        emit first->named.timer->tick();
        platform::afterEvent();
        afterTick(first->named.name);
        observe();
    }
}

}  // namespace identity
