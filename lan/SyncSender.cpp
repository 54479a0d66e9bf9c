/*
 * Sends on the channel and runs one optional continuation after the channel reports a completed
 * send, or after the wait timer fires, whichever comes first. SyncSendData with a continuation
 * cancels any pending one, sends, then either calls it at once (on failure or immediate
 * completion) or stores it and starts the timer. A send error is counted. The connection is marked
 * lost when the channel is already closed; otherwise the error is shown and the channel closed.
 */
#include "lan/SyncSender.h"

#include "platform/Winsock.h"

namespace lan {

SyncSender::SyncSender(SyncChannel& channel, SyncExchangeState& ex,
                       std::function<void(const QString&)> showStatus)
    : ch_(channel), ex_(ex), showStatus_(std::move(showStatus))
{
    QObject::connect(&wait_, &platform::ClockTimer::timeout, [this] { handedOver(); });
}

void SyncSender::sendComplete()
{
    ex_.sssc = true;
    if (next_)
        handedOver();
}

void SyncSender::cancel()
{
    wait_.stop();
    next_ = {};
}

void SyncSender::handedOver()
{
    wait_.stop();
    // Taken first: the continuation may send again and set a new one.
    std::function<void()> next = std::move(next_);
    next_ = {};
    if (next)
        next();
}

bool SyncSender::send(const QByteArray& message)
{
    // Cleared first, so a sendComplete arriving during ch_.send shows up afterwards as an
    // immediate hand-over.
    ex_.sssc = false;
    try {
        ch_.send(message);
        return true;
    } catch (const platform::WinsockError& e) {
        ++errors_;
        const int state = ch_.state();
        if (state == SyncChannel::Closed) {
            ex_.ssscnx = false;
            return false;
        }
        if (showStatus_)
            showStatus_(e.description + QStringLiteral(" in SendData. Error # ") + QString::number(e.number)
                        + QStringLiteral(" Socket state ") + QString::number(state));
        if (ch_.state() != SyncChannel::Closed)
            ch_.close();
        return false;
    }
}

void SyncSender::SyncSendData(const QByteArray& message)
{
    send(message);
}

void SyncSender::SyncSendData(const QByteArray& message, std::function<void()> next)
{
    cancel();
    if (!send(message) || ex_.sssc) {
        // Failed, or handed over while it was being sent (a channel that
        // completes at once): go on now.
        if (next)
            next();
        return;
    }
    next_ = std::move(next);
    wait_.start(kSendCompleteWaitMs);
}

}  // namespace lan
