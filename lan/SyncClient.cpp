#include "lan/SyncClient.h"

#include "lan/SyncError.h"
#include "platform/Clock.h"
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
        guarded([this] {
            const QByteArray bytes = ctx_.syncsock.take();
            if (!running())
            return;  // what comes after the exchange is nobody's
            if (!bytes.isEmpty() && step_ == Step::File)
            limit_.start(ms(kSyncFiles[file_].waitMs));  // the limit counts silence
            receiver_.feed(bytes);
            advance();
        });
    };
    ctx_.syncsock.events.closed = [this] { guarded([this] { advance(); }); };
    ctx_.syncsock.events.sendComplete = [this] { sender_.sendComplete(); };

    limit_.setSingleShot(true);
    limit_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&limit_, &QTimer::timeout, [this] {
        guarded([this] {
            switch (step_) {
            case Step::Connecting:
            failed(QStringLiteral("Ostrel was unable to establish a connection"),
                   QStringLiteral("to a Ostrel server to synchronise the files."));
            finish(Outcome::NoConnection);
            break;
            case Step::Status: noStatusAnswer(); break;
            case Step::File: attemptEnded(Attempt::NoAnswer); break;
            default: break;
            }
        });
    });
    pause_.setSingleShot(true);
    pause_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pause_, &QTimer::timeout, [this] {
        std::function<void()> next = std::move(afterPause_);
        afterPause_ = {};
        if (next)
            guarded(next);
    });
}

ClientSync::~ClientSync()
{
    abort();
    receiver_.closeFile();
    ctx_.syncsock.events = saved_;
}

void ClientSync::guarded(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        const JobError e = currentSyncError();
        receiver_.closeFile();
        const bool wasRunning = running();
        finish(std::nullopt);
        if (!wasRunning)
            return;
        if (ctx_.failed) {
            ctx_.failed(e.number, e.description);
        } else {
            if (ctx_.syncsock.state() != SyncChannel::Closed)
                ctx_.syncsock.close();
            ctx_.lan.syncing = false;
            ctx_.dworkingb = false;
        }
    }
}

void ClientSync::after(int ms, std::function<void()> next)
{
    step_ = Step::Pause;
    afterPause_ = std::move(next);
    pause_.start(ms);
}

void ClientSync::finish(std::optional<Outcome> o)
{
    limit_.stop();
    pause_.stop();
    afterPause_ = {};
    sender_.cancel();
    const bool wasRunning = running();
    step_ = Step::Done;
    outcome_ = o;
    if (wasRunning && o && ctx_.finished)
        ctx_.finished();
}

void ClientSync::abort()
{
    if (!running())
        return;
    const bool receiving = receiver_.fileOpen();
    receiver_.closeFile();
    if (receiving && file_ < kSyncFiles.size())
        QFile::remove(path(kSyncFiles[file_].temp));
    if (ctx_.syncsock.state() != SyncChannel::Closed)
        ctx_.syncsock.close();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    finish(std::nullopt);
}

bool ClientSync::gone() const
{
    return !ex_.ssscnx || ctx_.syncsock.state() == SyncChannel::Closed;
}

void ClientSync::failed(const QString& firstLine, const QString& secondLine)
{
    if (ctx_.syncsock.state() != SyncChannel::Closed)
        ctx_.syncsock.close();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    ctx_.lan.FilesTransferred = false;
    ctx_.progress.close();
    // The box tells; the main window takes the focus once it is closed.
    platform::boxes().tell(firstLine + QStringLiteral("\r\n") + secondLine
                               + QStringLiteral("\r\nLocal data (if any) will be used"),
                           platform::MsgIcon::None, QStringLiteral("Ostrel"), ctx_.focusMainWindow);
}

void ClientSync::lost()
{
    ex_.ssscnx = false;
    ctx_.progress.append(QStringLiteral("Client has lost the connection to the server"));
    ctx_.syncsock.close();
    receiver_.closeFile();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    ctx_.lan.FilesTransferred = false;
    finish(Outcome::ConnectionLost);
}

void ClientSync::start(const QString& server)
{
    if (running())
        return;
    step_ = Step::Starting;
    outcome_.reset();
    guarded([this, server] {
        LanSyncState& lan = ctx_.lan;
        lan.syncing = true;
        lan.FilesTransferred = true;
        ctx_.progress.close();
        ctx_.progress.show();
        ctx_.progress.append(QStringLiteral("A Ostrel server was detected at ") + server);
        lan.foundIP = server;
        if (ctx_.closeDataSocket)
            ctx_.closeDataSocket();
        after(20, [this] {
            ctx_.lan.gotnetdata = true;
            if (ctx_.bindDataSocket)
                ctx_.bindDataSocket(ctx_.lan.foundIP);
            connectToServer();
        });
    });
}

void ClientSync::connectToServer()
{
    if (ctx_.syncsock.state() == SyncChannel::Connected) {
        established();
        return;
    }
    ctx_.progress.append(QStringLiteral("Client is requesting a connection"));
    ctx_.lan.syncIPcnx = false;
    step_ = Step::Connecting;
    limit_.start(ms(20000));
    ctx_.syncsock.connectTo(ctx_.lan.foundIP.trimmed(), ctx_.ports.sync);
}

void ClientSync::established()
{
    ex_.ssscnx = true;
    ctx_.progress.append(QStringLiteral("Client and Server have established a connection"));
    ex_.ServerStatus = false;
    ex_.serverstatustries = 0;
    ctx_.progress.append(QStringLiteral("Client is requesting the server status"));
    askStatus();
}

void ClientSync::askStatus()
{
    sender_.SyncSendData(message(Command::ServerStatus));
    after(10, [this] {
        step_ = Step::Status;
        limit_.start(ms(5000));
        advance();
    });
}

void ClientSync::noStatusAnswer()
{
    ++ex_.serverstatustries;
    ctx_.progress.append(QStringLiteral("Client is waiting for a server status response"));
    if (ex_.serverstatustries > 6) {
        failed(QStringLiteral("Ostrel was unable to get a response from"),
               QStringLiteral("the Ostrel server to synchronise the files."));
        finish(Outcome::NoStatus);
        return;
    }
    askStatus();
}

void ClientSync::beginFile()
{
    if (file_ >= kSyncFiles.size()) {
        end();
        return;
    }
    ex_.tftries = 0;
    ctx_.progress.append(QStringLiteral("Client is requesting ") + QLatin1String(kSyncFiles[file_].item));
    attempt();
}

// One attempt at a file: request it and wait for its end, the server's "no
// such file" or a silence as long as the time limit.
void ClientSync::attempt()
{
    const SyncFileEntry& f = kSyncFiles[file_];
    ctx_.progress.append(QStringLiteral("Attempt # ") + QString::number(ex_.tftries + 1));
    ex_.filedone = false;
    if (!receiver_.beginFile(path(f.temp)))
        throw SyncError{75, QStringLiteral("Path/File access error: ") + receiver_.error()};
    step_ = Step::File;
    limit_.start(ms(f.waitMs));
    const int serial = ++attempts_;
    sender_.SyncSendData(message(f.request));
    if (serial == attempts_ && step_ == Step::File)
        advance();  // a send that found the connection gone
}

// Looks at what the events have changed, in the order the waits look.
void ClientSync::advance()
{
    switch (step_) {
    case Step::Connecting:
        if (ctx_.lan.syncIPcnx) {
            limit_.stop();
            established();
        }
        break;
    case Step::Status:
        if (ex_.ServerStatus) {
            limit_.stop();
            ctx_.progress.append(QStringLiteral("Client got a server OK response"));
            ctx_.progress.append(QStringLiteral("Client is requesting files from server"));
            ctx_.lan.IPInvalidFile = false;
            file_ = 0;
            beginFile();
        } else if (gone()) {
            lost();
        }
        break;
    case Step::File: {
        const SyncFileEntry& f = kSyncFiles[file_];
        if (!receiver_.error().isEmpty())
            throw SyncError{75, QStringLiteral("Path/File access error: ") + receiver_.error()};
        if (ctx_.lan.IPInvalidFile) {
            if (f.request == Command::RequestAlmanac && ctx_.almanacRule
                && almanacJustArchived(platform::clock().now(), ctx_.almanacRule())) {
                // The server has just archived its almanac at the month's end.
                receiver_.closeFile();
                QFile::remove(path(f.final));
                ctx_.progress.append(QStringLiteral("No almanac exists yet as it has been archived"));
                attemptEnded(Attempt::Archived);
            } else {
                attemptEnded(Attempt::Invalid);
            }
        } else if (gone()) {
            lost();
        } else if (ex_.filedone) {
            attemptEnded(Attempt::Received);
        }
        break;
    }
    default: break;
    }
}

void ClientSync::attemptEnded(Attempt a)
{
    limit_.stop();
    const SyncFileEntry& f = kSyncFiles[file_];
    const QString item = QLatin1String(f.item);
    if (a == Attempt::Archived) {
        end();
        return;
    }
    if (a == Attempt::Received) {
        if (take(f)) {
            nextFile();
            return;
        }
        ctx_.progress.append(QStringLiteral("Client rejected the received ") + item);
        a = Attempt::Invalid;
    }
    receiver_.abandonFile();
    QFile::remove(path(f.temp));
    ctx_.lan.IPInvalidFile = false;
    ++ex_.tftries;
    if (ex_.tftries < (a == Attempt::NoAnswer ? f.triesNoAnswer : f.triesInvalid)) {
        sender_.SyncSendData(message(Command::FileEnded));
        after(100, [this] { attempt(); });
        return;
    }
    ctx_.lan.FilesTransferred = false;
    ctx_.progress.append(QStringLiteral("Client failed to receive ") + item);
    nextFile();
}

void ClientSync::nextFile()
{
    ++file_;
    beginFile();
}

// End of the exchange, after the last file (or the archive rule).
void ClientSync::end()
{
    if (!ex_.ssscnx) {
        lost();
        return;
    }
    after(100, [this] { endAfterPause(); });
}

void ClientSync::endAfterPause()
{
    // The socket closes once the message has been handed over; then the
    // settings are saved and reloaded and the summary goes to the window.
    step_ = Step::Pause;
    sender_.SyncSendData(message(Command::ResetServerSocket), [this] {
        guarded([this] {
            LanSyncState& lan = ctx_.lan;
            SyncProgress& progress = ctx_.progress;
            if (ctx_.syncsock.state() != SyncChannel::Closed)
                ctx_.syncsock.close();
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
            finish(all ? Outcome::Completed : Outcome::FilesMissing);
        });
    });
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
