#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

// A window timer as the program uses it: start() leaves a running timer alone
// (QTimer::start would restart its count); restart() starts the count afresh.
//
// A timer whose owner can tell which of its coming ticks would only move a
// count on (setQuietTicks) does not wake the program for them: it sleeps
// through them and wakes for the first tick that may act. The ticks it slept
// through keep their times and their order: each is dispatched, before any
// later tick of the timer, when the timer wakes, stops, restarts, changes
// its interval, or when the owner changes what the count depends on
// (inTickOrder).
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int ms);
    int interval() const { return interval_; }
    void start();
    void stop();
    void restart();
    bool isActive() const;
    // Milliseconds to the next tick; -1 while stopped.
    int remainingTime() const;
    // Enabled = True / False, as the handlers say it.
    void setEnabled(bool on) { on ? start() : stop(); }

    // quiet(): how many of the coming ticks can only move a count on, as the
    // state stands (0: the next tick may act). Asked after every tick and
    // every start or change.
    void setQuietTicks(std::function<int()> quiet);
    // Runs change, which alters what quiet() reads, in order with the ticks:
    // those slept through that have come due are dispatched first, and the
    // timer plans its next wake afresh after it.
    void inTickOrder(const std::function<void()>& change);

signals:
    void tick();

private:
    bool sleeps() const { return bool(quiet_); }
    // Dispatches the slept-through ticks due by now (not from inside a tick:
    // the loop that dispatches that one goes on after it).
    void catchUp();
    // Arms the wake for the first tick that may act.
    void plan();
    void wake();

    QTimer timer_;
    int interval_ = 0;
    std::function<int()> quiet_;
    bool active_ = false;     // a sleeping timer's own state (its QTimer fires once per wake)
    qint64 nextDueNs_ = 0;    // a sleeping timer's next tick, on the monotonic clock
    bool dispatching_ = false;
};

}  // namespace platform
