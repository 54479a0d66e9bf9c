#pragma once
#include <QObject>
#include <QTimer>

namespace platform {

// A window timer as the program uses it: start() leaves a running timer alone
// (QTimer::start would restart its count); restart() starts the count afresh.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int ms) { timer_.setInterval(ms); }
    int interval() const { return timer_.interval(); }
    void start();
    void stop() { timer_.stop(); }
    void restart() { timer_.start(); }
    bool isActive() const { return timer_.isActive(); }
    // Milliseconds to the next tick; -1 while stopped.
    int remainingTime() const { return timer_.remainingTime(); }
    // Enabled = True / False, as the handlers say it.
    void setEnabled(bool on) { on ? start() : stop(); }

signals:
    void tick();

private:
    QTimer timer_;
};

}  // namespace platform
