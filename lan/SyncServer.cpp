#include "lan/SyncServer.h"

#include "core/IniFile.h"
#include "core/ProgramLog.h"
#include "lan/RainLastHourFile.h"
#include "lan/SyncConfigFile.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "platform/UploadSource.h"
#include "platform/Winsock.h"

#include <exception>

namespace lan {
namespace {

quint32 ticks()
{
    return platform::clock().tickCount();
}

}  // namespace

SyncServer::SyncServer(SyncChannel& channel, SyncServerContext ctx)
    : ch_(channel), ctx_(std::move(ctx)), sender_(ch_, ex_, ctx_.showStatus)
{
    ch_.events.data = [this] { syncsock_DataArrival(); };
    ch_.events.connectionRequest = [this] { syncsock_ConnectionRequest(); };
    ch_.events.closed = [this] { syncsock_Close(); };
    ch_.events.sendComplete = [this] { sender_.sendComplete(); };
    idleTimer_.setInterval(std::clamp(ctx_.idleLimitMs / 4, 20, 1000));
    QObject::connect(&idleTimer_, &QTimer::timeout, [this] { checkIdle(); });
    step_.setSingleShot(true);
    step_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&step_, &QTimer::timeout, [this] {
        std::function<void()> next = std::move(stepNext_);
        stepNext_ = {};
        if (next)
            next();
    });
}

SyncServer::~SyncServer()
{
    ch_.events = {};
}

void SyncServer::after(int ms, std::function<void()> step)
{
    stepNext_ = std::move(step);
    step_.start(ms);
}

// Set while a delivery is handled or a file goes out: the periodic saves wait.
void SyncServer::markHandling()
{
    ctx_.HandlingIPData = delivering_ || tx_.active;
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
    endTransfer();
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
        idleTimer_.start();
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
    // One file at a time per connection, from its preparation on: a request
    // met meanwhile would put a second file on the wire that the client takes
    // for the next one. A transfer of a connection that has ended holds up no
    // new client.
    if (tx_.active) {
        if (tx_.generation == generation_) {
            ++counters_.requestsDropped;
            return;
        }
        endTransfer();
    }
    tx_.active = true;
    tx_.generation = generation_;
    markHandling();
    try {
        switch (c) {
        case Command::RequestSyncFile:
            platform::replaceFile(ctx_.folder + QStringLiteral("/sync.cfg"), syncConfigText(ctx_.ini));
            sendFile(QStringLiteral("sync.cfg"));
            break;
        case Command::RequestGraphFile:
            awaitSave(ctx_.graphSave, QStringLiteral("Saving the graph data"), QStringLiteral("grafdata.dat"));
            break;
        case Command::RequestTdayFile:
            awaitSave(ctx_.todaySave, QStringLiteral("Saving today's extremes"), QStringLiteral("ostreTDay.log"));
            break;
        case Command::RequestYdayFile: sendFile(QStringLiteral("ostreYDay.log")); break;
        case Command::RequestRainLH:
            platform::replaceFile(ctx_.folder + QStringLiteral("/rainlh.log"),
                                  rainLastHourText(ctx_.rain, ctx_.ring));
            sendFile(QStringLiteral("rainlh.log"));
            break;
        case Command::RequestAlmanac: sendFile(QStringLiteral("osextreme.log")); break;
        default: endTransfer(); break;
        }
    } catch (...) {
        endTransfer();
        throw;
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

// The save before a file: one under way is awaited (looked at every 10 ms,
// at most kSaveWaitMs), otherwise one is made; then the file goes out.
void SyncServer::awaitSave(const SyncServerContext::Save& s, const QString& what, const QString& name)
{
    if (!s.running || !s.running()) {
        if (s.save)
            s.save();
        sendFile(name);
        return;
    }
    tx_.save = &s;
    tx_.what = what;
    tx_.name = name;
    tx_.waitStart = ticks();
    after(10, [this] { lookAtSave(); });
}

void SyncServer::lookAtSave()
{
    if (!transferGoesOn())
        return;
    if (tx_.save->running()) {
        if (quint32(ticks() - tx_.waitStart) < quint32(kSaveWaitMs)) {
            after(10, [this] { lookAtSave(); });
            return;
        }
        log(QLatin1Char(' ') + tx_.what + QStringLiteral(": still busy after ") + QString::number(kSaveWaitMs / 1000)
            + QStringLiteral(" s, skipped"));
    }
    sendFile(tx_.name);
}

// Sends a prepared file to the connection that asked for it, paced: 300 ms
// before the first chunk, each chunk handed over before the next, 10 ms
// between them and before the end marker. A connection that has ended
// meanwhile (reset, dropped, replaced) gets nothing more.
void SyncServer::sendFile(const QString& name)
{
    if (!transferGoesOn())
        return;
    ex_.filedone = false;
    const QString path = ctx_.folder + QLatin1Char('/') + name;
    tx_.src = std::make_unique<platform::UploadSource>(path, kMaxFileBytes);
    if (!platform::fileExists(path) || !tx_.src->ok()) {
        ++counters_.missingFiles;
        endTransfer();
        sender_.SyncSendData(message(Command::InvalidFile));
        return;
    }
    after(301, [this] { sendChunk(); });
}

void SyncServer::sendChunk()
{
    checkIdle();
    if (!transferGoesOn())
        return;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    const qint64 n = tx_.src->read(chunk.data(), kChunkBytes);
    if (n < 0) {
        endTransfer();  // a read error ends the transfer; the client's wait runs out
        return;
    }
    if (n == 0) {
        after(11, [this] { sendEnd(); });
        return;
    }
    chunk.truncate(n);
    lastActivity_ = ticks();  // a connection that carries a file is not idle
    sender_.SyncSendData(chunk, [this] {
        lastActivity_ = ticks();
        if (transferGoesOn())
            after(11, [this] { sendChunk(); });
    });
}

void SyncServer::sendEnd()
{
    if (!transferGoesOn())
        return;
    endTransfer();
    sender_.SyncSendData(message(Command::FileEnded));
    ++counters_.filesSent;
}

// True while the transfer's connection lasts; otherwise the transfer ends,
// and a connection a failed send closed makes way for the next client.
bool SyncServer::transferGoesOn()
{
    if (tx_.active && still(tx_.generation))
        return true;
    const quint64 generation = tx_.generation;
    endTransfer();
    if (generation == generation_ && client_ && ch_.state() == SyncChannel::Closed) {
        endConnection();
        relisten();
    }
    return false;
}

void SyncServer::endTransfer()
{
    step_.stop();
    stepNext_ = {};
    sender_.cancel();
    tx_.active = false;
    tx_.src.reset();
    tx_.save = nullptr;
    markHandling();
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
