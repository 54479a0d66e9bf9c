#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the event
// loop, so the program can close itself in order.
#include <QObject>

class QSocketNotifier;

namespace platform {

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
