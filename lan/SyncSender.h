#pragma once
// Sending on the synchronisation channel with its pacing: one message, then a
// wait of up to about a second for the socket to hand it over; pauses that
// keep serving events.
#include "lan/SyncChannel.h"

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

// Yields to pending events for ms milliseconds of the program's tick count.
void NetPause(int ms);

class SyncSender {
public:
    // showStatus shows a send error in the status-message window.
    SyncSender(SyncChannel& channel, SyncExchangeState& ex,
               std::function<void(const QString&)> showStatus = {});

    // The channel's send-complete event.
    void sendComplete() { ex_.sssc = true; }

    // Sends one message and waits, serving events, until the channel reports
    // it handed over (at most 101 checks 10 ms apart). A send on a closed
    // channel only marks the connection lost; another failure is shown and
    // closes the channel. Either way the caller goes on.
    void SyncSendData(const QByteArray& message);

    SyncChannel& channel() { return ch_; }
    int sendErrors() const { return errors_; }

private:
    SyncChannel& ch_;
    SyncExchangeState& ex_;
    std::function<void(const QString&)> showStatus_;
    int errors_ = 0;
};

}  // namespace lan
