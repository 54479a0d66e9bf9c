#pragma once
// The computer's clock of the identity run: a test clock whose time and tick
// count the run sets, and whose sleeps move them on.
#include "platform/Clock.h"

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
};

}  // namespace identity
