#include "lan/SyncClient.h"

#include "lan/SyncError.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lan {

const std::array<SyncFileEntry, 6> kSyncFiles = {{
    {"configuration data", Command::RequestSyncFile, "tempsync.cfg", "", 10000, 4, 4},
    {"the graph data", Command::RequestGraphFile, "grafdata.tmp", "grafdata.dat", 20000, 5, 4},
    {"today's extremes", Command::RequestTdayFile, "ostreTDay.tmp", "ostreTDay.log", 10000, 4, 4},
    {"yesterday's extremes", Command::RequestYdayFile, "ostreYDay.tmp", "ostreYDay.log", 10000, 4, 4},
    {"rainfall in last hour data", Command::RequestRainLH, "rainlh.tmp", "rainlh.log", 10000, 4, 4},
    {"the almanac data", Command::RequestAlmanac, "osextreme.tmp", "osextreme.log", 10000, 4, 4},
}};

namespace {

quint32 ticks()
{
    return platform::clock().tickCount();
}

bool since(quint32 start, int ms)
{
    return quint32(ticks() - start) > quint32(ms);
}

// Serves events until one has been handled or the wait begun at start has
// passed its ms: the replies come as socket events.
void serveEventsWithin(quint32 start, int ms)
{
    const quint32 waited = ticks() - start;
    platform::waitForEvents(waited > quint32(ms) ? 1 : int(quint32(ms) + 1 - waited));
}

// Puts a received file in place of the old one in one step, so a crash never
// leaves the program without either.
void replaceWith(const QString& temp, const QString& final)
{
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(final).constData()) != 0)
        throw SyncError{75, QStringLiteral("Path/File access error: ") + QString::fromLocal8Bit(std::strerror(errno))};
}

}  // namespace

ClientSync::ClientSync(ClientSyncContext ctx)
    : ctx_(std::move(ctx)),
      sender_(ctx_.syncsock, ex_, ctx_.showStatus),
      receiver_(ctx_.lan, ex_)
{
    saved_ = ctx_.syncsock.events;
    ctx_.syncsock.events = {};
    ctx_.syncsock.events.data = [this] {
        const QByteArray bytes = ctx_.syncsock.take();
        if (!bytes.isEmpty())
            lastHeard_ = ticks();
        receiver_.feed(bytes);
    };
    ctx_.syncsock.events.sendComplete = [this] { sender_.sendComplete(); };
}

ClientSync::~ClientSync()
{
    receiver_.closeFile();
    ctx_.syncsock.events = saved_;
}

void ClientSync::failed(const QString& firstLine, const QString& secondLine)
{
    platform::boxes().show(firstLine + QStringLiteral("\r\n") + secondLine
                               + QStringLiteral("\r\nLocal data (if any) will be used"),
                           platform::MsgButtons::OK, platform::MsgIcon::None, QStringLiteral("Ostrel"));
    if (ctx_.syncsock.state() != SyncChannel::Closed)
        ctx_.syncsock.close();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    ctx_.lan.FilesTransferred = false;
    ctx_.progress.close();
    if (ctx_.focusMainWindow)
        ctx_.focusMainWindow();
}

ClientSync::Outcome ClientSync::lost()
{
    ex_.ssscnx = false;
    ctx_.progress.append(QStringLiteral("Client has lost the connection to the server"));
    ctx_.syncsock.close();
    receiver_.closeFile();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    ctx_.lan.FilesTransferred = false;
    return Outcome::ConnectionLost;
}

ClientSync::Outcome ClientSync::run(const QString& server)
{
    LanSyncState& lan = ctx_.lan;
    SyncProgress& progress = ctx_.progress;
    SyncChannel& sock = ctx_.syncsock;

    lan.syncing = true;
    lan.FilesTransferred = true;
    progress.close();
    progress.show();
    progress.append(QStringLiteral("A Ostrel server was detected at ") + server);
    lan.foundIP = server;
    if (ctx_.closeDataSocket)
        ctx_.closeDataSocket();
    NetPause(20);
    lan.gotnetdata = true;
    if (ctx_.bindDataSocket)
        ctx_.bindDataSocket(lan.foundIP);

    if (sock.state() != SyncChannel::Connected) {
        progress.append(QStringLiteral("Client is requesting a connection"));
        lan.syncIPcnx = false;
        sock.connectTo(lan.foundIP.trimmed(), ctx_.ports.sync);
        const quint32 start = ticks();
        while (!lan.syncIPcnx) {
            serveEventsWithin(start, ms(20000));
            if (since(start, ms(20000))) {
                failed(QStringLiteral("Ostrel was unable to establish a connection"),
                       QStringLiteral("to a Ostrel server to synchronise the files."));
                return Outcome::NoConnection;
            }
        }
    }

    ex_.ssscnx = true;
    progress.append(QStringLiteral("Client and Server have established a connection"));
    ex_.ServerStatus = false;
    ex_.serverstatustries = 0;
    progress.append(QStringLiteral("Client is requesting the server status"));
    for (;;) {
        sender_.SyncSendData(message(Command::ServerStatus));
        NetPause(10);
        const quint32 start = ticks();
        bool answered = false;
        for (;;) {
            if (ex_.ServerStatus) {
                answered = true;
                break;
            }
            serveEventsWithin(start, ms(5000));
            if (since(start, ms(5000)))
                break;
            if (!ex_.ssscnx || sock.state() == SyncChannel::Closed)
                return lost();
        }
        if (answered)
            break;
        ++ex_.serverstatustries;
        progress.append(QStringLiteral("Client is waiting for a server status response"));
        if (ex_.serverstatustries > 6) {
            failed(QStringLiteral("Ostrel was unable to get a response from"),
                   QStringLiteral("the Ostrel server to synchronise the files."));
            return Outcome::NoStatus;
        }
    }
    progress.append(QStringLiteral("Client got a server OK response"));
    progress.append(QStringLiteral("Client is requesting files from server"));
    lan.IPInvalidFile = false;

    for (const SyncFileEntry& f : kSyncFiles) {
        const QString item = QLatin1String(f.item);
        ex_.tftries = 0;
        progress.append(QStringLiteral("Client is requesting ") + item);
        bool endOfList = false;
        for (;;) {
            progress.append(QStringLiteral("Attempt # ") + QString::number(ex_.tftries + 1));
            bool gone = false;
            Attempt a = await(f, gone);
            if (gone)
                return lost();
            if (a == Attempt::Archived) {
                endOfList = true;
                break;
            }
            if (a == Attempt::Received) {
                if (take(f))
                    break;
                progress.append(QStringLiteral("Client rejected the received ") + item);
                a = Attempt::Invalid;
            }
            receiver_.abandonFile();
            QFile::remove(path(f.temp));
            lan.IPInvalidFile = false;
            ++ex_.tftries;
            if (ex_.tftries < (a == Attempt::NoAnswer ? f.triesNoAnswer : f.triesInvalid)) {
                sender_.SyncSendData(message(Command::FileEnded));
                platform::clock().sleep(100);
                continue;
            }
            lan.FilesTransferred = false;
            progress.append(QStringLiteral("Client failed to receive ") + item);
            break;
        }
        if (endOfList)
            break;
    }

    if (!ex_.ssscnx)
        return lost();
    platform::clock().sleep(100);
    sender_.SyncSendData(message(Command::ResetServerSocket));
    if (sock.state() != SyncChannel::Closed)
        sock.close();
    receiver_.closeFile();
    if (ctx_.saveUnits)
        ctx_.saveUnits();
    lan.syncing = false;
    const bool all = lan.FilesTransferred;
    progress.lineEnd();
    if (!all) {
        progress.append(QStringLiteral("Some remote files could not be transferred."));
        progress.append(QStringLiteral("Local data will be used if available"));
    } else {
        progress.append(QStringLiteral("Synchronisation with the Ostrel server completed"));
        progress.append(QStringLiteral("All files have been transferred successfully"));
    }
    progress.lineEnd();
    progress.appendBare(QStringLiteral("Ostrel client is now starting ...."));
    lan.FilesTransferred = false;
    if (ctx_.initprog)
        ctx_.initprog();
    ctx_.dworkingb = false;
    return all ? Outcome::Completed : Outcome::FilesMissing;
}

// One attempt at a file: request it and wait for its end, the server's "no
// such file" or a silence as long as the time limit.
ClientSync::Attempt ClientSync::await(const SyncFileEntry& f, bool& gone)
{
    ex_.filedone = false;
    if (!receiver_.beginFile(path(f.temp)))
        throw SyncError{75, QStringLiteral("Path/File access error: ") + receiver_.error()};
    sender_.SyncSendData(message(f.request));
    lastHeard_ = ticks();
    for (;;) {
        serveEventsWithin(lastHeard_, ms(f.waitMs));
        if (!receiver_.error().isEmpty())
            throw SyncError{75, QStringLiteral("Path/File access error: ") + receiver_.error()};
        if (ctx_.lan.IPInvalidFile) {
            if (f.request == Command::RequestAlmanac && ctx_.almanacRule
                && almanacJustArchived(platform::clock().now(), ctx_.almanacRule())) {
                // The server has just archived its almanac at the month's end.
                receiver_.closeFile();
                QFile::remove(path(f.final));
                ctx_.progress.append(QStringLiteral("No almanac exists yet as it has been archived"));
                return Attempt::Archived;
            }
            return Attempt::Invalid;
        }
        if (since(lastHeard_, ms(f.waitMs)))
            return Attempt::NoAnswer;
        if (!ex_.ssscnx || ctx_.syncsock.state() == SyncChannel::Closed) {
            gone = true;
            return Attempt::NoAnswer;
        }
        if (ex_.filedone)
            return Attempt::Received;
    }
}

// Puts a received file to use; false when its content is refused.
bool ClientSync::take(const SyncFileEntry& f)
{
    const QString item = QLatin1String(f.item);
    const QString temp = path(f.temp);
    if (f.request == Command::RequestSyncFile) {
        const std::optional<SyncConfigValues> v = parseSyncConfig(platform::readFile(temp));
        if (!v)
            return false;
        ctx_.progress.append(QStringLiteral("Client has received ") + item);
        if (ctx_.applyConfiguration)
            ctx_.applyConfiguration(*v);
        return true;  // the received file stays as it came
    }
    if (f.request == Command::RequestRainLH) {
        const std::optional<RainLastHourValues> v = parseRainLastHour(platform::readFile(temp));
        if (!v)
            return false;
        replaceWith(temp, path(f.final));
        if (ctx_.loadRainRing)
            ctx_.loadRainRing(*v);
        ctx_.progress.append(QStringLiteral("Client has received ") + item);
        return true;
    }
    replaceWith(temp, path(f.final));
    ctx_.progress.append(QStringLiteral("Client has received ") + item);
    return true;
}

}  // namespace lan
