#pragma once
// The client's reader of the synchronisation channel. Outside a transfer it
// finds the server's command words in the byte stream; while a file is being
// received every byte is file data up to "cmdfilended,", also when TCP joined
// the marker to the data or split it, and a transfer that begins with
// "cmdInvalidFile," is the server's "no such file". A file that grows past the
// cap is dropped and the rest of its transfer skipped, and so is the rest of a
// transfer the client gave up on: the protocol has no framing, so the tail of
// an abandoned file must never be taken for the start of the next.
#include "lan/LanSyncState.h"
#include "lan/SyncProtocol.h"
#include "lan/SyncSender.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lan {

class SyncReceiver {
public:
    SyncReceiver(LanSyncState& lan, SyncExchangeState& ex, qint64 maxFileBytes = kMaxFileBytes);

    // Opens the receive file for a transfer, emptied first. False when it
    // cannot be opened (error() tells why).
    bool beginFile(const QString& path);
    // Closes the receive file (nothing happens when none is open).
    void closeFile();
    // Gives up the transfer in progress: closes the receive file and, when
    // part of the file has come, drops the rest of it up to its end marker.
    void abandonFile();
    bool fileOpen() const { return file_.isOpen(); }

    // One delivery of the channel.
    void feed(const QByteArray& bytes);

    // A write to the receive file failed: the file is closed and the text
    // says why (cleared by beginFile).
    QString error() const { return error_; }

    struct Counters {
        qint64 commands = 0;      // command words taken
        qint64 fileBytes = 0;     // bytes written to receive files
        qint64 dropped = 0;       // bytes that were neither commands nor file data
        int oversized = 0;        // transfers dropped for their size
        int abandoned = 0;        // transfers given up after part of them had come
    };
    const Counters& counters() const { return counters_; }

private:
    bool step();
    void write(const QByteArray& data);
    void command(const QByteArray& w);

    LanSyncState& lan_;
    SyncExchangeState& ex_;
    qint64 max_;
    QFile file_;
    qint64 written_ = 0;
    bool started_ = false;     // bytes of this transfer have arrived
    bool skipping_ = false;    // dropping the rest of a refused transfer
    QByteArray buf_;
    QString error_;
    Counters counters_;
};

}  // namespace lan
