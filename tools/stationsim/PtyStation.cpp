/*
 * Drives a Transmitter from Qt timers and writes what it returns to a SerialLine. start opens the
 * line, then blockTimer_ sends blocks while windPhase_ fires once and hands over to the repeating
 * windTimer_. Each send first moves the transmitter's console time forward by the scaled real time
 * since the previous send, and reaching maxBlocks stops everything and emits finished.
 */
#include "tools/stationsim/PtyStation.h"

#include <algorithm>

namespace stationsim {

PtyStation::PtyStation(Transmitter transmitter, LineOptions options, QObject* parent)
    : QObject(parent), tx_(std::move(transmitter)), options_(std::move(options))
{
    blockTimer_.setTimerType(Qt::PreciseTimer);
    windTimer_.setTimerType(Qt::PreciseTimer);
    windPhase_.setSingleShot(true);
    connect(&blockTimer_, &QTimer::timeout, this, &PtyStation::onBlockTimer);
    connect(&windTimer_, &QTimer::timeout, this, &PtyStation::onWindTimer);
    // Sends the first wind record itself, then starts the repeating timer, so the offset holds:
    // with blockMs 10000 and windMs 5000, wind records go at 2.5 s, 7.5 s and 12.5 s, and blocks
    // at 10 s and 20 s.
    connect(&windPhase_, &QTimer::timeout, this, [this] {
        onWindTimer();
        windTimer_.start(options_.windMs);
    });
}

PtyStation::~PtyStation()
{
    // Closing the line here also removes the symbolic link when the station is destroyed.
    stop();
}

bool PtyStation::start(QString* error)
{
    const bool ok = options_.devicePath.isEmpty() ? line_.openPty(options_.linkPath, error)
                                                  : line_.openDevice(options_.devicePath, error);
    if (!ok)
        return false;
    clock_.start();
    clockMs_ = 0;
    if (options_.blockMs > 0)
        blockTimer_.start(options_.blockMs);
    // Wind records run half an interval out of step with the blocks, so the
    // two never go out together.
    if (options_.windMs > 0)
        windPhase_.start(options_.windMs / 2);
    return true;
}

void PtyStation::stop()
{
    blockTimer_.stop();
    windTimer_.stop();
    windPhase_.stop();
    line_.close();
}

void PtyStation::catchUpClock()
{
    const qint64 now = clock_.isValid() ? clock_.elapsed() : 0;
    // With clockRate 60, 1000 real ms advance the console by 60000 ms; before start the clock is
    // invalid and nothing advances.
    tx_.advance((now - clockMs_) * options_.clockRate);
    clockMs_ = now;
}

bool PtyStation::sendAll(const QList<QByteArray>& writes)
{
    bool all = true;
    for (const QByteArray& w : writes) {
        if (line_.write(w))
            emit sent(w);
        else
            all = false;
    }
    return all;
}

bool PtyStation::sendBlockNow()
{
    catchUpClock();
    // Real milliseconds, not console time; onWindTimer measures its guard against this.
    lastBlockMs_ = clockMs_;
    return sendAll(tx_.nextBlock());
}

bool PtyStation::sendWindRecordNow()
{
    catchUpClock();
    return sendAll(tx_.nextWindRecord());
}

bool PtyStation::sendRaw(const QByteArray& bytes)
{
    return sendAll({bytes});
}

void PtyStation::onBlockTimer()
{
    sendBlockNow();
    // blocks() leaves out blocks suppressed by silence, so silent periods lengthen the run.
    if (options_.maxBlocks > 0 && tx_.blocks() >= options_.maxBlocks) {
        stop();
        emit finished();
    }
}

void PtyStation::onWindTimer()
{
    // When the intervals do not divide evenly a wind record can fall right
    // next to a block; the console then leaves it out.
    const qint64 guard = std::min<qint64>(100, options_.windMs / 4);
    const qint64 now = clock_.elapsed();
    // windMs 5000 gives a guard of 100 ms and windMs 200 a guard of 50 ms; lastBlockMs_ stays -1
    // until the first block.
    const bool nearLast = lastBlockMs_ >= 0 && now - lastBlockMs_ < guard;
    const bool nearNext = blockTimer_.isActive() && blockTimer_.remainingTime() < guard;
    if (!nearLast && !nearNext)
        sendWindRecordNow();
}

}  // namespace stationsim
