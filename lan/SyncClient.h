#pragma once
// A LAN client's synchronisation with the station PC it has just found:
// connect, ask whether the server is free, fetch six files one after the
// other with their attempts and time limits, put each in place of the
// client's own copy, take over the server's configuration and rain ring,
// then save the units and reload the configuration. Every step is written to
// the progress window. The first datagram's event starts it and returns; it
// goes on from the socket's events and from its timers (the time limits and
// the short pauses of the protocol) for up to several minutes, while the
// program's other events run as ever.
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
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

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
    // An unexpected failure ended the exchange (the datagram event's error
    // notice); the exchange has closed its receive file.
    std::function<void(int number, const QString& description)> failed = {};
    std::function<void()> finished = {};  // the exchange has ended, however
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
    // Ends a running exchange as abort() does.
    ~ClientSync();
    ClientSync(const ClientSync&) = delete;
    ClientSync& operator=(const ClientSync&) = delete;

    // Starts the exchange with the server at this address (the first
    // datagram's source) and returns. An unexpected failure (a file of the
    // exchange that cannot be written or put in place, a socket error) ends
    // it through the context's failed.
    void start(const QString& server);
    bool running() const { return step_ != Step::Idle && step_ != Step::Done; }
    // How the exchange ended; empty while it runs, and after a failure.
    std::optional<Outcome> outcome() const { return outcome_; }

    // Ends a running exchange at once (the program is closing): the socket
    // closed, the receive file closed and its temporary file removed. Nothing
    // more is written to the window, saved or reloaded.
    void abort();

    const SyncReceiver::Counters& counters() const { return receiver_.counters(); }

private:
    enum class Step { Idle, Starting, Connecting, Status, File, Pause, Done };
    enum class Attempt { Received, NoAnswer, Invalid, Archived };

    // Runs one step of the exchange; an error it throws ends the exchange.
    void guarded(const std::function<void()>& step);
    void after(int ms, std::function<void()> next);
    void connectToServer();
    void established();
    void askStatus();
    void noStatusAnswer();
    void beginFile();
    void attempt();
    void advance();
    void attemptEnded(Attempt a);
    void nextFile();
    void end();
    void endAfterPause();
    bool take(const SyncFileEntry& f);
    void failed(const QString& firstLine, const QString& secondLine);
    void lost();
    void finish(std::optional<Outcome> o);
    bool gone() const;
    int ms(int base) const { return int(base * ctx_.timeScale); }
    QString path(const char* name) const { return ctx_.folder + QLatin1Char('/') + QLatin1String(name); }

    ClientSyncContext ctx_;
    SyncExchangeState ex_;
    SyncSender sender_;
    SyncReceiver receiver_;
    SyncChannel::Events saved_;
    Step step_ = Step::Idle;
    std::size_t file_ = 0;        // the entry of kSyncFiles being fetched
    int attempts_ = 0;            // attempts begun, so a step knows it is still current
    QTimer limit_;                // the running wait's time limit
    QTimer pause_;                // a pause of the protocol
    std::function<void()> afterPause_;
    std::optional<Outcome> outcome_;
};

}  // namespace lan
