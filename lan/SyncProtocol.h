#pragma once
// The synchronisation channel's messages: a command word followed by a comma
// ("cmdServerStatus,"), everything else is file data. TCP may join or split
// what the sender wrote in one piece, so a receiver reads the channel as a
// byte stream and finds the commands in it, never relying on the pacing.
#include <QByteArray>
#include <optional>

namespace lan {

enum class Command {
    Unknown,
    AcceptCNX,          // server: the connection is accepted
    ServerStatus,       // client: status request
    ServerIsOK,         // server: free to serve
    ServerIsBusy,       // server: changeover or FTP upload running
    RequestSyncFile,    // client: sync.cfg
    RequestGraphFile,   // client: grafdata.dat
    RequestTdayFile,    // client: ostreTDay.log
    RequestYdayFile,    // client: ostreYDay.log
    RequestRainLH,      // client: rainlh.log
    RequestAlmanac,     // client: osextreme.log
    InvalidFile,        // server: the requested file does not exist
    FileEnded,          // both: end of a file
    ResetServerSocket,  // client: end of the exchange
};

// The word of a command ("cmdServerStatus"), and its message with the comma.
QByteArray word(Command c);
QByteArray message(Command c);
// The command a word names; words are compared exactly, case included.
Command commandOf(const QByteArray& word);

constexpr int kChunkBytes = 8192;                    // largest file-data message
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;   // largest file a client takes
constexpr int kMaxCommandBytes = 64;                 // longer "cmd..." runs are not commands

// Takes the next command word (without its comma) from the front of a byte
// stream. Bytes that cannot start or continue a command are dropped and
// counted; a partial command at the end stays for the next delivery.
// A command is "cmd", letters, ","; anything longer than kMaxCommandBytes is
// dropped.
std::optional<QByteArray> takeCommand(QByteArray& stream, qint64& dropped);

// The number of bytes at the end of data that could be the start of marker
// (a proper prefix of it), so a receiver holds them back for the next delivery.
qsizetype markerPrefixAtEnd(const QByteArray& data, const QByteArray& marker);

// Command words out of a byte stream, for a receiver that takes no file data.
class CommandSplitter {
public:
    void feed(const QByteArray& bytes) { buf_ += bytes; }
    std::optional<QByteArray> next() { return takeCommand(buf_, dropped_); }
    qint64 bytesDropped() const { return dropped_; }
    qsizetype pending() const { return buf_.size(); }
    void clear() { buf_.clear(); }

private:
    QByteArray buf_;
    qint64 dropped_ = 0;
};

}  // namespace lan
