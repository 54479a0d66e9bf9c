#pragma once
// A LAN client's synchronisation with the station PC it has just found:
// connect, ask whether the server is free, fetch six files one after the
// other with their attempts and time limits, put each in place of the
// client's own copy, take over the server's configuration and rain ring,
// then save the units and reload the configuration. Every step is written to
// the progress window. It runs inside the first datagram's event and waits,
// serving events, for up to several minutes.
//
// Every received file is capped (kMaxFileBytes) and written to the client's
// own fixed temporary name, emptied first; the configuration and the rain
// file are checked before anything of them is stored, and a file that fails
// the check counts as a failed attempt. An attempt's time limit counts
// silence (no bytes for that long), so a big file that keeps coming is
// limited by the cap alone. A file replaces the client's copy only when it
// came whole, up to its end marker: the rest of a transfer given up is
// skipped, never taken for the next one.
#include "lan/AlmanacArchiveRule.h"
#include "lan/LanEndpoints.h"
#include "lan/LanSyncState.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncChannel.h"
#include "lan/SyncConfigFile.h"
#include "lan/SyncProgress.h"
#include "lan/SyncProtocol.h"
#include "lan/SyncReceiver.h"
#include "lan/SyncSender.h"

#include <QString>
#include <array>
#include <functional>

namespace lan {

// One file of the exchange, in the order fetched.
struct SyncFileEntry {
    const char* item;       // as the progress lines name it
    Command request;
    const char* temp;       // received under this name
    const char* final;      // put in place under this name ("" = applied, not kept)
    int waitMs;             // silence that ends an attempt
    int triesNoAnswer;      // attempts when the last one ran out of time
    int triesInvalid;       // attempts when the last one was answered "no such file"
};
extern const std::array<SyncFileEntry, 6> kSyncFiles;

struct ClientSyncContext {
    QString folder;
    SyncChannel& syncsock;
    LanSyncState& lan;
    bool& dworkingb;
    SyncProgress& progress;  // SyncProgressWindow
    Ports ports = {};
    double timeScale = 1.0;  // multiplies every time limit (tests shorten them)

    std::function<AlmanacRuleInputs()> almanacRule = {};  // the Units dialog's live options
    std::function<void()> closeDataSocket = {};           // DATAsock closed when open
    // DATAsock: UDP, remote host the server, remote port relayFrom, bound to
    // clientData on the LAN address.
    std::function<void(const QString& server)> bindDataSocket = {};
    std::function<void(const SyncConfigValues&)> applyConfiguration = {};
    std::function<void(const RainLastHourValues&)> loadRainRing = {};
    std::function<void()> saveUnits = {};  // the Units dialog's save
    std::function<void()> initprog = {};   // the configuration load
    std::function<void()> focusMainWindow = {};
    std::function<void(const QString&)> showStatus = {};  // send errors
};

class ClientSync {
public:
    enum class Outcome {
        Completed,       // every file arrived
        FilesMissing,    // the exchange ended, some files did not arrive
        NoConnection,    // no accepted connection in time (message box)
        NoStatus,        // the server never answered "free" (message box)
        ConnectionLost,  // the connection dropped during the exchange
    };

    explicit ClientSync(ClientSyncContext ctx);
    ~ClientSync();
    ClientSync(const ClientSync&) = delete;
    ClientSync& operator=(const ClientSync&) = delete;

    // Runs the whole exchange with the server at this address (the first
    // datagram's source). Throws SyncError or platform::WinsockError on an
    // unexpected failure; the datagram event's error notice handles it.
    Outcome run(const QString& server);

    const SyncReceiver::Counters& counters() const { return receiver_.counters(); }

private:
    enum class Attempt { Received, NoAnswer, Invalid, Archived };
    Attempt await(const SyncFileEntry& f, bool& gone);
    bool take(const SyncFileEntry& f);
    void failed(const QString& firstLine, const QString& secondLine);
    Outcome lost();
    int ms(int base) const { return int(base * ctx_.timeScale); }
    QString path(const char* name) const { return ctx_.folder + QLatin1Char('/') + QLatin1String(name); }

    ClientSyncContext ctx_;
    SyncExchangeState ex_;
    SyncSender sender_;
    SyncReceiver receiver_;
    quint32 lastHeard_ = 0;  // tick of the last bytes from the server
    SyncChannel::Events saved_;
};

}  // namespace lan
