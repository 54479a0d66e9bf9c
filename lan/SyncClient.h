#pragma once
// A LAN client's synchronisation with the station PC it has just found:
// connect, ask whether the server is free, fetch six files one after the
// other with their attempts and time limits, put each in place of the
// client's own copy, take over the server's configuration and rain ring,
// then save the units and reload the configuration. Every step is written to
// the progress window. It is a job (core/Job.h): the first datagram's event
// starts it and returns; it goes on from the socket's events and from its
// one wait at a time on the program's clock (a time limit, or a short pause
// of the protocol) for up to several minutes, while the program's other
// events run as ever.
//
// Every received file is capped (kMaxFileBytes) and written to the client's
// own fixed temporary name, emptied first; the configuration and the rain
// file are checked before anything of them is stored, and a file that fails
// the check counts as a failed attempt. An attempt's time limit counts
// silence (no bytes for that long), so a big file that keeps coming is
// limited by the cap alone. A file replaces the client's copy only when it
// came whole, up to its end marker: the rest of a transfer given up is
// skipped, never taken for the next one.
#include "core/Job.h"
#include "lan/AlmanacArchiveRule.h"
#include "lan/LanEndpoints.h"
#include "lan/LanSyncState.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncChannel.h"
#include "lan/SyncConfigFile.h"
#include "lan/SyncFileTable.h"
#include "lan/SyncProgress.h"
#include "lan/SyncProtocol.h"
#include "lan/SyncReceiver.h"
#include "lan/SyncSender.h"

#include <QString>
#include <functional>
#include <optional>

namespace lan {

struct ClientSyncContext {
    QString folder;
    SyncChannel& syncsock;
    LanSyncState& lan;
    bool& dworkingb;
    SyncProgress& progress;  // SyncProgressWindow
    Ports ports = {};
    double timeScale = 1.0;  // multiplies every time limit (tests against a real peer shorten them)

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
    // The notice of an unexpected failure (the datagram event's error
    // notice), given before the exchange ends as failed; the exchange has
    // closed its receive file. Without it the exchange only closes its
    // socket and clears its flags.
    std::function<void(int number, const QString& description)> failed = {};
};

// The exchange as a job: finished(Done) with result() saying what became of
// it, finished(Failed) after an unexpected failure (a file of the exchange
// that cannot be written or put in place, a socket error) and its notice,
// finished(Abandoned) after abandon() (the program is closing): the socket
// closed, the receive file closed and its temporary file removed, nothing
// more written to the window, saved or reloaded.
class ClientSync final : public Job {
public:
    enum class Result {
        Completed,       // every file arrived
        FilesMissing,    // the exchange ended, some files did not arrive
        NoConnection,    // no accepted connection in time (message box)
        NoStatus,        // the server never answered "free" (message box)
        ConnectionLost,  // the connection dropped during the exchange
    };

    explicit ClientSync(ClientSyncContext ctx, QObject* parent = nullptr);
    // Abandons a running exchange.
    ~ClientSync() override;
    ClientSync(const ClientSync&) = delete;
    ClientSync& operator=(const ClientSync&) = delete;

    // Starts the exchange with the server at this address (the first
    // datagram's source) and returns; false, and nothing done, while one runs.
    bool start(const QString& server);
    // What became of the last exchange that ended by itself; empty while one
    // runs, and after a failure or abandon().
    std::optional<Result> result() const { return result_; }

    const SyncReceiver::Counters& counters() const { return receiver_.counters(); }

protected:
    void run() override;
    void failing(const JobError& e) override;
    void ending(Outcome o) override;

private:
    // What the exchange waits for; the time limit's end means a different
    // thing in each.
    enum class Phase { Starting, Connecting, Status, File, Pause };
    enum class Attempt { Received, NoAnswer, Invalid, Archived };

    void dataArrived();
    void limit(int baseMs);
    void limitReached();
    void pause(int ms, std::function<void()> next);
    void connectToServer();
    void established();
    void askStatus();
    void noStatusAnswer();
    void beginFile();
    void attempt();
    void advance();
    void attemptEnded(Attempt a);
    void nextFile();
    void closeExchange();
    void closeAfterPause();
    void failed(const QString& firstLine, const QString& secondLine, Result r);
    void lost();
    void release();
    void end(Result r);
    bool gone() const;
    int ms(int base) const { return int(base * ctx_.timeScale); }
    QString path(const char* name) const { return ctx_.folder + QLatin1Char('/') + QLatin1String(name); }

    ClientSyncContext ctx_;
    SyncExchangeState ex_;
    SyncSender sender_;
    SyncReceiver receiver_;
    SyncChannel::Events saved_;
    QString server_;
    Phase phase_ = Phase::Starting;
    std::size_t file_ = 0;  // the entry of kSyncFiles being fetched
    int attempts_ = 0;      // attempts begun, so a step knows it is still current
    std::optional<Result> result_;
};

}  // namespace lan
