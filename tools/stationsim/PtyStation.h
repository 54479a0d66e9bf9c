#pragma once
// A simulated console on a serial line: sends a block every blockMs and a
// wind record every windMs (between the blocks), with the console clock
// running in real time from the scenario's start.
#include "tools/stationsim/SerialLine.h"
#include "tools/stationsim/Transmitter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace stationsim {

struct LineOptions {
    QString linkPath;    // pseudo-terminal: a symbolic link to the slave (optional)
    QString devicePath;  // an existing device instead of a pseudo-terminal
    int blockMs = 10000; // 0: no blocks on a timer
    int windMs = 5000;   // 0: no wind records on a timer
    int maxBlocks = 0;   // stop after this many blocks (0: run on)
    int clockRate = 1;   // console seconds per real second (a fast clock for long runs)
};

class PtyStation : public QObject {
    Q_OBJECT
public:
    PtyStation(Transmitter transmitter, LineOptions options, QObject* parent = nullptr);
    ~PtyStation() override;

    // Opens the line and starts the timers; false with a reason on failure.
    bool start(QString* error = nullptr);
    // Stops the timers and closes the line (the link is removed).
    void stop();

    // What the program opens, and the link to it (empty without one).
    QString portPath() const { return line_.path(); }
    QString linkPath() const { return line_.linkPath(); }

    // Sends at once, outside the timers (the console clock is brought up to
    // date first). True when every write went out.
    bool sendBlockNow();
    bool sendWindRecordNow();
    // Any bytes, in one write.
    bool sendRaw(const QByteArray& bytes);

    Transmitter& transmitter() { return tx_; }

signals:
    // Every write that went out on the line.
    void sent(const QByteArray& bytes);
    // After the block count of the options was reached.
    void finished();

private:
    void onBlockTimer();
    void onWindTimer();
    void catchUpClock();
    bool sendAll(const QList<QByteArray>& writes);

    Transmitter tx_;
    LineOptions options_;
    SerialLine line_;
    QTimer blockTimer_;
    QTimer windTimer_;
    QTimer windPhase_;
    QElapsedTimer clock_;
    qint64 clockMs_ = 0;
    qint64 lastBlockMs_ = -1;
};

}  // namespace stationsim
