#pragma once
// The computer's clock of the identity run: a test clock whose time and tick
// count the run sets. A short timed wait in the event loop (the serial
// event's pause for the rest of a record, up to 2 s) serves the pending
// events once and moves the clock to its end, where the plain test clock
// would serve them again after every millisecond: nothing else can arrive
// meanwhile in the run, so the outcome is the same at a fraction of the
// cost. Waits for a condition (the longest wait) pass 1 ms at a time, as on
// the plain test clock.
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDateTime>

namespace identity {

class RunClock final : public platform::Clock {
public:
    QDateTime time;
    quint32 ticks = 1000;

    QDateTime now() const override { return time; }
    quint32 tickCount() const override { return ticks; }
    void sleep(int ms) override
    {
        if (ms <= 0)
            return;
        ticks += quint32(ms);
        time = time.addMSecs(ms);
    }
    bool waitForEvents(int ms) override
    {
        if (ms > ShortWaitMs)
            return false;
        QCoreApplication::processEvents();
        sleep(ms);
        return true;
    }

private:
    static constexpr int ShortWaitMs = 2001;
};

}  // namespace identity
