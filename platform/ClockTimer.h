#pragma once
// A timer on the program's clock (platform::clock()): the computer's clock
// runs it from the event loop; a test's clock runs it when the test moves its
// time on. The jobs' time limits and pauses use it, so their tests need not
// wait for the machine.
#include <QObject>
#include <QTimer>

namespace platform {

class Clock;

class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    // Fires timeout() ms from now on the program's clock (a negative ms
    // counts as 0); a timer that runs starts its count afresh.
    void start(int ms);
    void stop();
    bool isActive() const { return clock_ != nullptr; }
    // A single-shot timer (the default) fires once; another fires every
    // interval until stopped.
    void setSingleShot(bool on) { singleShot_ = on; }

signals:
    void timeout();

private:
    friend class Clock;
    // The clock says the timer is due.
    void fire();

    Clock* clock_ = nullptr;  // the clock it is armed on
    int interval_ = 0;
    bool singleShot_ = true;
    QTimer eventTimer_;  // the event loop's timer, for clocks that use it
};

}  // namespace platform
