#pragma once
// Moves a test's clock on with the computer's time while it lives, for a test
// of the program against a real peer (a server process, a socket on
// loopback): the program's jobs, whose timers run on the program's clock,
// then keep the peer's pace. The test still ends its waits on events.
#include "support/Fakes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class ClockFollower {
public:
    explicit ClockFollower(FakeClock& clock) : clock_(clock)
    {
        since_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = since_.elapsed();
            clock_.advance(int(now - moved_));
            moved_ = now;
        });
        timer_.start(5);
    }
    ClockFollower(const ClockFollower&) = delete;
    ClockFollower& operator=(const ClockFollower&) = delete;

private:
    FakeClock& clock_;
    QTimer timer_;
    QElapsedTimer since_;
    qint64 moved_ = 0;
};
