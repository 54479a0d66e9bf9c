#pragma once
// A LAN client's datagram event. The first datagram of a run names the
// station PC and starts the synchronisation (its content is not decoded);
// every later datagram from that PC goes to the station decoders as if it
// had come from the serial port. Datagrams from any other address are
// dropped. Gate flags keep datagrams out while a record is being decoded or
// the synchronisation runs.
#include "lan/LanSyncState.h"
#include "lan/SyncProgress.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

#include <QString>
#include <functional>

namespace platform {
class Winsock;
}

namespace lan {

// A balloon notice as the main window shows it.
struct Notice {
    QString anchor;  // the value box it hangs under
    QString title;
    QString text;
    QString icon;    // "i", "x" or "!"
    int closeMs = 0;
};

// The notice that ends a synchronisation or a datagram event cut off by an
// error.
Notice syncErrorNotice(int number, const QString& description);

struct LiveIntakeContext {
    platform::Winsock& DATAsock;
    LanSyncState& lan;
    StationLinkState& link;  // RawBlock and startchars for the decoders
    bool& dworkingb;
    MainWindowLive& live;    // the status label and the data lamp
    SyncProgress& progress;  // SyncProgressWindow

    std::function<bool()> closing = {};       // ProgramClosing
    std::function<bool()> isClient = {};      // "Get data from the network"
    std::function<bool()> graphsLoaded = {};  // havegrafdata: chooses the status text
    // Starts the client's exchange and returns; the exchange clears dworkingb
    // when it ends, or ends through syncFailed.
    std::function<void(const QString& server)> synchronise = {};
    std::function<void()> domaingroup = {};   // a 141-byte block in RawBlock
    std::function<void()> docfgroup = {};     // a 27-byte wind record in RawBlock
    std::function<void()> startTimer2 = {};   // puts label and lamp back after 1.5 s
    std::function<void(const Notice&)> showNotice = {};
    std::function<void()> focusMainWindow = {};
    std::function<void()> closeSync = {};     // syncsock closed when open
};

class LiveIntake {
public:
    explicit LiveIntake(LiveIntakeContext ctx) : c_(std::move(ctx)) {}

    // Form1.DATAsock_DataArrival.
    void DATAsock_DataArrival();
    // An exchange cut off by an error: the error notice, the socket closed,
    // the progress window closed, datagrams let in again.
    void syncFailed(int number, const QString& description);

    struct Counters {
        int gated = 0;      // met a closed gate, not read
        int decoded = 0;    // handed to a decoder
        int ignored = 0;    // too short or another first byte
        int foreign = 0;    // from another address than the server's
    };
    const Counters& counters() const { return counters_; }

private:
    void startSync();
    void live();
    void fail(int number, const QString& description);

    LiveIntakeContext c_;
    Counters counters_;
};

}  // namespace lan
