#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered on the event
// loop, so the program can close itself in order.
#include <QObject>

class QSocketNotifier;

namespace platform {

// Installs the handlers of the three signals; the first thing the program
// does, before anything else can be interrupted by them. A signal that comes
// before the watcher exists waits and is delivered by the watcher once the
// event loop runs.
void catchTerminationSignals();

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
