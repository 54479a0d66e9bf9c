#pragma once
// Sending on the synchronisation channel: one message at a time, and, where
// the sender paces the channel, the hand-over of the last message awaited
// from the socket's send-complete event (at most about a second, on the
// program's clock), never in a loop of its own.
#include "lan/SyncChannel.h"
#include "platform/ClockTimer.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace lan {

// The exchange's fields beside LanSyncState.
struct SyncExchangeState {
    bool sssc = false;          // the last send has been handed over
    bool ssscnx = false;        // the client's connection is up
    bool ServerStatus = false;  // the server answered "free"
    bool filedone = false;      // the file in transfer has ended
    int serverstatustries = 0;  // status requests without an answer
    int tftries = 0;            // failed attempts at the current file
};

// The longest a paced sender waits for a message to be handed over.
constexpr int kSendCompleteWaitMs = 1010;

class SyncSender {
public:
    // showStatus shows a send error in the status-message window.
    SyncSender(SyncChannel& channel, SyncExchangeState& ex,
               std::function<void(const QString&)> showStatus = {});

    // The channel's send-complete event.
    void sendComplete();

    // Sends one message. A send on a closed channel only marks the
    // connection lost; another failure is shown and closes the channel.
    // Either way the caller goes on as if it had gone.
    void SyncSendData(const QByteArray& message);

    // The same, then runs next once the channel has handed the message over,
    // or after kSendCompleteWaitMs without that (also at once after a failed
    // send). Another send of this kind drops the next of the one before; a
    // message sent meanwhile without one (an answer) leaves it waiting.
    void SyncSendData(const QByteArray& message, std::function<void()> next);

    // Drops a next still waiting for its hand-over.
    void cancel();

    SyncChannel& channel() { return ch_; }
    int sendErrors() const { return errors_; }

private:
    bool send(const QByteArray& message);
    void handedOver();

    SyncChannel& ch_;
    SyncExchangeState& ex_;
    std::function<void(const QString&)> showStatus_;
    std::function<void()> next_;
    platform::ClockTimer wait_;
    int errors_ = 0;
};

}  // namespace lan
