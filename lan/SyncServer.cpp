#include "lan/SyncServer.h"

#include "core/IniFile.h"
#include "core/ProgramLog.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncConfigFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/Winsock.h"

#include <algorithm>

namespace lan {
namespace {

quint32 ticks()
{
    return platform::clock().tickCount();
}

}  // namespace

SyncServer::SyncServer(SyncChannel& channel, SyncServerContext ctx)
    : ch_(channel), ctx_(std::move(ctx)), sender_(ch_, ex_, ctx_.showStatus), send_(sender_)
{
    ch_.events.data = [this] { syncsock_DataArrival(); };
    ch_.events.connectionRequest = [this] { syncsock_ConnectionRequest(); };
    ch_.events.closed = [this] { syncsock_Close(); };
    ch_.events.sendComplete = [this] { sender_.sendComplete(); };
    idleTimer_.setSingleShot(false);
    QObject::connect(&idleTimer_, &platform::ClockTimer::timeout, [this] { checkIdle(); });
    QObject::connect(&send_, &SyncFileSend::traffic, [this] { lastActivity_ = ticks(); });
    QObject::connect(&send_, &Job::finished, [this](Job::Outcome o) { sendEnded(o); });
}

SyncServer::~SyncServer()
{
    QObject::disconnect(&send_, nullptr, nullptr, nullptr);
    send_.abandon();
    ch_.events = {};
}

// Set while a delivery is handled or a file goes out: the periodic saves wait.
void SyncServer::markHandling()
{
    ctx_.HandlingIPData = delivering_ || send_.running();
}

void SyncServer::log(const QString& message) const
{
    if (ctx_.log)
        ctx_.log(message);
}

void SyncServer::listen()
{
    endConnection();
    ch_.close();
    ch_.listen(ctx_.ports.sync);
    listenFailed_ = false;
}

void SyncServer::relisten()
{
    if (!ctx_.broadcasting || !ctx_.broadcasting())
        return;
    try {
        listen();
    } catch (const platform::WinsockError& e) {
        ++counters_.listenFailures;
        if (!listenFailed_)
            log(QStringLiteral(" The LAN synchronisation port %1 could not be opened: ").arg(ctx_.ports.sync)
                + logText(e.description));
        listenFailed_ = true;
    }
}

void SyncServer::endConnection()
{
    send_.abandon();
    ++generation_;
    client_ = false;
    peer_.clear();
    idleTimer_.stop();
    splitter_.clear();
}

bool SyncServer::still(quint64 generation) const
{
    return generation == generation_ && client_ && ch_.state() == SyncChannel::Connected;
}

bool SyncServer::allowed(const QString& peer) const
{
    if (!ctx_.addressList)
        return false;
    for (const QString& entry : ctx_.addressList())
        if (sameAddress(entry, peer))
            return true;
    return false;
}

void SyncServer::logRefusal(const QString& peer)
{
    // One line per address and minute, so a peer that keeps trying cannot
    // fill the program log.
    const quint32 now = ticks();
    if (peer == lastRefused_ && quint32(now - lastRefusedAt_) < 60000)
        return;
    lastRefused_ = peer;
    lastRefusedAt_ = now;
    log(QStringLiteral(" A connection from ") + logText(peer)
        + QStringLiteral(" was refused: the address is not in the list of LAN clients"));
}

void SyncServer::syncsock_ConnectionRequest()
{
    if ((ctx_.closing && ctx_.closing()) || !ctx_.graphsLoaded || !ctx_.graphsLoaded()) {
        ++counters_.unanswered;  // the client's wait for an answer runs out
        return;
    }
    endConnection();
    accepting_ = true;
    try {
        ch_.accept();
        if (ch_.state() != SyncChannel::Connected) {
            accepting_ = false;  // the request was withdrawn
            relisten();
            return;
        }
        const QString peer = ch_.peerAddress();
        if (!allowed(peer)) {
            ++counters_.refused;
            accepting_ = false;
            ch_.close();
            logRefusal(peer);
            relisten();
            return;
        }
        client_ = true;
        peer_ = peer;
        ++counters_.connections;
        lastActivity_ = ticks();
        idleTimer_.start(std::clamp(ctx_.idleLimitMs / 4, 20, 1000));
        sender_.SyncSendData(message(Command::AcceptCNX));
        log(QStringLiteral(" A client machine at ") + logText(peer) + QStringLiteral(" connected"));
    } catch (...) {
        accepting_ = false;
        endConnection();
        ch_.close();
        return;
    }
    accepting_ = false;
    syncsock_DataArrival();  // what came with the connection
}

void SyncServer::syncsock_DataArrival()
{
    if (ctx_.closing && ctx_.closing())
        return;
    if (accepting_)
        return;  // read once the connection is accepted
    const QByteArray bytes = ch_.take();
    if (!client_)
        return;  // nothing is taken from a connection that was not accepted
    if (!bytes.isEmpty())
        lastActivity_ = ticks();
    splitter_.feed(bytes);
    processCommands();
}

void SyncServer::processCommands()
{
    delivering_ = true;
    markHandling();
    const quint64 generation = generation_;
    while (still(generation)) {
        const std::optional<QByteArray> w = splitter_.next();
        if (!w)
            break;
        ++counters_.commands;
        try {
            handle(commandOf(*w));
        } catch (...) {
            // A failing request ends silently; the client's wait runs out.
        }
    }
    delivering_ = false;
    markHandling();
    if (generation == generation_ && client_ && ch_.state() == SyncChannel::Closed) {
        // A failed send closed the connection: be ready for the next client.
        endConnection();
        relisten();
    }
}

void SyncServer::handle(Command c)
{
    const bool fileRequest = c == Command::RequestSyncFile || c == Command::RequestGraphFile
        || c == Command::RequestTdayFile || c == Command::RequestYdayFile || c == Command::RequestRainLH
        || c == Command::RequestAlmanac;
    if (!fileRequest) {
        answer(c);
        return;
    }
    // One file at a time: a request met meanwhile would put a second file on
    // the wire that the client takes for the next one. (The end of a
    // connection abandons its file, so a new client is never held up.)
    if (send_.running()) {
        ++counters_.requestsDropped;
        return;
    }
    switch (c) {
    case Command::RequestSyncFile:
        platform::replaceFile(ctx_.folder + QStringLiteral("/sync.cfg"), syncConfigText(ctx_.ini));
        sendFile(QStringLiteral("sync.cfg"));
        break;
    case Command::RequestGraphFile:
        if (ctx_.graphSave)
            ctx_.graphSave();
        sendFile(QStringLiteral("grafdata.dat"));
        break;
    case Command::RequestTdayFile:
        if (ctx_.todaySave)
            ctx_.todaySave();
        sendFile(QStringLiteral("ostreTDay.log"));
        break;
    case Command::RequestYdayFile: sendFile(QStringLiteral("ostreYDay.log")); break;
    case Command::RequestRainLH:
        platform::replaceFile(ctx_.folder + QStringLiteral("/rainlh.log"), rainLastHourText(ctx_.rain, ctx_.ring));
        sendFile(QStringLiteral("rainlh.log"));
        break;
    case Command::RequestAlmanac: sendFile(QStringLiteral("osextreme.log")); break;
    default: break;
    }
}

void SyncServer::answer(Command c)
{
    switch (c) {
    case Command::ServerStatus:
        sender_.SyncSendData(message(ctx_.busy && ctx_.busy() ? Command::ServerIsBusy : Command::ServerIsOK));
        break;
    case Command::FileEnded: ex_.filedone = true; break;  // the server has no receive file
    case Command::ResetServerSocket:
        endConnection();
        if (ch_.state() != SyncChannel::Closed)
            ch_.close();
        relisten();
        break;
    default: break;  // the server's own answers and unknown words
    }
}

// Sends a prepared file to the connection that asked for it, as a job of its
// own; the delivery's event returns at once.
void SyncServer::sendFile(const QString& name)
{
    ex_.filedone = false;
    send_.start(ctx_.folder + QLatin1Char('/') + name);
    markHandling();
}

void SyncServer::sendEnded(Job::Outcome o)
{
    markHandling();
    if (o == Job::Outcome::Abandoned)
        return;  // its connection has been given up
    if (o == Job::Outcome::Done && send_.result() == SyncFileSend::Result::Sent)
        ++counters_.filesSent;
    if (o == Job::Outcome::Done && send_.result() == SyncFileSend::Result::Missing)
        ++counters_.missingFiles;
    if (!delivering_ && client_ && ch_.state() == SyncChannel::Closed) {
        // A failed send closed the connection: be ready for the next client.
        endConnection();
        relisten();
    }
}

void SyncServer::syncsock_Close()
{
    if (ctx_.closing && ctx_.closing())
        return;
    endConnection();
    if (ch_.state() != SyncChannel::Closed)
        ch_.close();
    relisten();
}

void SyncServer::checkIdle()
{
    if (!client_ || quint32(ticks() - lastActivity_) <= quint32(ctx_.idleLimitMs))
        return;
    ++counters_.idleClosed;
    log(QStringLiteral(" The client machine at ") + logText(peer_)
        + QStringLiteral(" sent nothing for %1 seconds; its connection was closed").arg(ctx_.idleLimitMs / 1000));
    endConnection();
    if (ch_.state() != SyncChannel::Closed)
        ch_.close();
    relisten();
}

}  // namespace lan
