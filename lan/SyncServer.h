#pragma once
// The station PC's side of the file synchronisation: it listens for one LAN
// client at a time, answers status requests (busy while an FTP upload runs)
// and serves six files of the program folder in paced chunks.
//
// Beside what the protocol asks, it takes connections only from the
// addresses of its relay list (refusals are logged), discards file data
// a client sends, closes a connection that has been silent for idleLimitMs
// (so one client cannot hold the only connection; a file going out counts as
// traffic), and reads the channel as a byte stream, so random bytes or
// endless commands cost it nothing. A file goes out as a job of its own
// (lan/SyncFileSend.h), paced on the program's clock and by the socket's
// send-complete event, while the program's other events run; the end of its
// connection abandons it. The idle check runs on the program's clock too.
#include "lan/LanEndpoints.h"
#include "lan/SyncChannel.h"
#include "lan/SyncFileSend.h"
#include "lan/SyncProtocol.h"
#include "lan/SyncSender.h"
#include "platform/ClockTimer.h"
#include "records/DayState.h"
#include "station/StationState.h"

#include <QString>
#include <QStringList>
#include <functional>

class clsIniFile;

namespace lan {

struct SyncServerContext {
    QString folder;                      // the program folder
    const clsIniFile& ini;               // sync.cfg is written from [Main]
    const RainAccounting& rain;          // rgsamples
    const RainLastHourRing& ring;        // rgrainstart and the ring slots
    bool& HandlingIPData;                // set while a delivery is handled or a file goes out
    Ports ports = {};
    int idleLimitMs = 60000;

    std::function<bool()> closing = {};        // ProgramClosing
    std::function<bool()> busy = {};           // an FTP upload runs
    std::function<bool()> graphsLoaded = {};   // havegrafdata
    std::function<bool()> broadcasting = {};   // "Broadcast data on network" (bcastnet)
    std::function<QStringList()> addressList = {};  // the relay's address list
    // The saves made before the graph and today files go out; each has
    // written its file when it returns.
    std::function<void()> graphSave = {};
    std::function<void()> todaySave = {};
    std::function<void(const QString&)> log = {};         // a program-log message (starts with a blank)
    std::function<void(const QString&)> showStatus = {};  // the status-message window
};

class SyncServer {
public:
    SyncServer(SyncChannel& channel, SyncServerContext ctx);
    ~SyncServer();
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    // Closes the channel and listens on the synchronisation port of the LAN
    // address; throws platform::WinsockError (the socket set-up reports it).
    void listen();

    // The channel's events.
    void syncsock_ConnectionRequest();
    void syncsock_DataArrival();
    void syncsock_Close();
    // Closes a connection whose client has been silent too long (a timer runs
    // it; tests call it after moving the clock).
    void checkIdle();

    bool clientConnected() const { return client_; }
    // A file is being sent.
    bool transferring() const { return send_.running(); }

    struct Counters {
        int connections = 0;      // clients accepted
        int refused = 0;          // connections from addresses not in the list
        int unanswered = 0;       // requests met before the graphs were loaded
        int commands = 0;         // command words taken
        int requestsDropped = 0;  // file requests met while a file was going out
        int filesSent = 0;
        int missingFiles = 0;     // answered "cmdInvalidFile,"
        int idleClosed = 0;
        int listenFailures = 0;
    };
    const Counters& counters() const { return counters_; }
    qint64 bytesDropped() const { return splitter_.bytesDropped(); }

private:
    void processCommands();
    void handle(Command c);
    void answer(Command c);
    void sendFile(const QString& name);
    void sendEnded(Job::Outcome o);
    void markHandling();
    bool still(quint64 generation) const;
    void endConnection();
    void relisten();
    bool allowed(const QString& peer) const;
    void logRefusal(const QString& peer);
    void log(const QString& message) const;

    SyncChannel& ch_;
    SyncServerContext ctx_;
    SyncExchangeState ex_;
    SyncSender sender_;
    CommandSplitter splitter_;
    platform::ClockTimer idleTimer_;
    SyncFileSend send_;                // the one file going out
    bool delivering_ = false;          // a delivery is being handled
    quint32 lastActivity_ = 0;
    quint64 generation_ = 0;   // counts connections, so work of a closed one stops
    bool client_ = false;
    bool accepting_ = false;
    bool listenFailed_ = false;
    QString peer_;
    QString lastRefused_;
    quint32 lastRefusedAt_ = 0;
    Counters counters_;
};

}  // namespace lan
