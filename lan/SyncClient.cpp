/*
 * Runs the client side of the synchronisation as a job, with its state held in ex_, phase_ and
 * file_. run announces the server, waits 20 ms, rebinds the data socket and connects. After every
 * socket event and every wait, advance acts according to phase_: the connection, the status
 * answer, or a file that was received or refused. Each file is attempted until it arrives or its
 * tries run out, and closeExchange then sends the reset message and finishes. limit and pause each
 * stop the previous wait, so only one wait runs at a time. The channel's events point at this
 * object for its lifetime.
 */
#include "lan/SyncClient.h"

#include "core/RoutineError.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"

#include <QFile>

namespace lan {

ClientSync::ClientSync(ClientSyncContext ctx, QObject* parent)
    : Job(parent),
      ctx_(std::move(ctx)),
      sender_(ctx_.syncsock, ex_, ctx_.showStatus),
      receiver_(ctx_.lan, ex_)
{
    // The previous callbacks are kept here and put back by the destructor, so the earlier owner of
    // the channel gets them back.
    saved_ = ctx_.syncsock.events;
    ctx_.syncsock.events = {};
    ctx_.syncsock.events.data = [this] { dataArrived(); };
    // A closed connection is picked up by advance through gone() in the status and file phases.
    ctx_.syncsock.events.closed = [this] { runStep([this] { advance(); }); };
    ctx_.syncsock.events.sendComplete = [this] { sender_.sendComplete(); };
}

ClientSync::~ClientSync()
{
    // A running exchange is abandoned first, and ending removes its temporary file. The receive
    // file is then closed in every case, before the events are restored.
    abandon();
    receiver_.closeFile();
    ctx_.syncsock.events = saved_;
}

bool ClientSync::start(const QString& server)
{
    if (running())
        return false;
    server_ = server;
    return Job::start();
}

void ClientSync::dataArrived()
{
    if (!running()) {
        ctx_.syncsock.take();  // what comes after the exchange is nobody's
        return;
    }
    runStep([this] {
        const QByteArray bytes = ctx_.syncsock.take();
        // Only data that arrives during a file restarts the limit, so a file that keeps coming is
        // never cut off by waitMs. feed runs before advance so that advance sees filedone or a
        // receiver error.
        if (!bytes.isEmpty() && phase_ == Phase::File)
            limit(kSyncFiles[file_].waitMs);  // the limit counts silence
        receiver_.feed(bytes);
        advance();
    });
}

// The exchange has one wait at a time on the program's clock: a time limit
// (counted afresh by this call) or a pause of the protocol.
void ClientSync::limit(int baseMs)
{
    stopWaits();
    // Limits are scaled by timeScale, so 20000 with a scale of 0.1 waits 2000 ms. Pauses use the
    // milliseconds they are given.
    after(ms(baseMs), [this] { limitReached(); });
}

void ClientSync::limitReached()
{
    // The same expired limit means something different in each phase. When connecting it is a
    // fatal NoConnection. When waiting for status it asks again. During a file it ends the attempt
    // as NoAnswer. In Pause or Starting nothing happens.
    switch (phase_) {
    case Phase::Connecting:
        failed(QStringLiteral("Ostrel was unable to establish a connection"),
               QStringLiteral("to a Ostrel server to synchronise the files."), Result::NoConnection);
        break;
    case Phase::Status: noStatusAnswer(); break;
    case Phase::File: attemptEnded(Attempt::NoAnswer); break;
    default: break;
    }
}

void ClientSync::pause(int ms, std::function<void()> next)
{
    stopWaits();
    // While the phase is Pause, advance ignores events until next sets a phase of its own.
    phase_ = Phase::Pause;
    after(ms, std::move(next));
}

void ClientSync::failing(const JobError& e)
{
    receiver_.closeFile();
    // When the callback is set, it is left to close the socket and clear the flags. release runs
    // only when there is no callback.
    if (ctx_.failed) {
        ctx_.failed(e.number, e.description);
        return;
    }
    release();
}

void ClientSync::ending(Outcome o)
{
    sender_.cancel();
    // Only an abandoned exchange needs clean-up here. The Done paths have closed everything before
    // calling end, and failing has already handled a failure.
    if (o != Outcome::Abandoned)
        return;
    const bool receiving = receiver_.fileOpen();
    receiver_.closeFile();
    // The temporary file is removed only while it was open, so a finished file that is already in
    // place stays. file_ can equal the table size after the last file, which this check allows
    // for.
    if (receiving && file_ < kSyncFiles.size())
        QFile::remove(path(kSyncFiles[file_].temp));
    release();
}

// The socket closed and the flags of a running exchange cleared.
void ClientSync::release()
{
    if (ctx_.syncsock.state() != SyncChannel::Closed)
        ctx_.syncsock.close();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
}

void ClientSync::end(Result r)
{
    result_ = r;
    finish(Outcome::Done);
}

bool ClientSync::gone() const
{
    // The exchange counts as gone when the connected flag is cleared or the socket reports Closed.
    return !ex_.ssscnx || ctx_.syncsock.state() == SyncChannel::Closed;
}

void ClientSync::failed(const QString& firstLine, const QString& secondLine, Result r)
{
    release();
    // Clearing this flag means no later summary reports every file as transferred.
    ctx_.lan.FilesTransferred = false;
    ctx_.progress.close();
    // The box tells; the main window takes the focus once it is closed.
    platform::boxes().tell(firstLine + QStringLiteral("\r\n") + secondLine
                               + QStringLiteral("\r\nLocal data (if any) will be used"),
                           platform::MsgIcon::None, QStringLiteral("Ostrel"), ctx_.focusMainWindow);
    end(r);
}

void ClientSync::lost()
{
    // Unlike release, this closes the socket without checking its state, writes to the window and
    // records ConnectionLost.
    ex_.ssscnx = false;
    ctx_.progress.append(QStringLiteral("Client has lost the connection to the server"));
    ctx_.syncsock.close();
    receiver_.closeFile();
    ctx_.lan.syncing = false;
    ctx_.dworkingb = false;
    ctx_.lan.FilesTransferred = false;
    end(Result::ConnectionLost);
}

void ClientSync::run()
{
    result_.reset();
    // All state for the exchange is reset, so a second start begins from file 0 with fresh try
    // counts.
    ex_ = {};
    file_ = 0;
    phase_ = Phase::Starting;
    setStep(QStringLiteral("announcing the server"));
    LanSyncState& lan = ctx_.lan;
    lan.syncing = true;
    // FilesTransferred starts true and is cleared by any file that finally fails. closeAfterPause
    // reads it to tell a complete exchange from a partial one.
    lan.FilesTransferred = true;
    ctx_.progress.close();
    ctx_.progress.show();
    ctx_.progress.append(QStringLiteral("A Ostrel server was detected at ") + server_);
    lan.foundIP = server_;
    // The data socket is closed for the 20 ms pause and then rebound with the server as its remote
    // host.
    if (ctx_.closeDataSocket)
        ctx_.closeDataSocket();
    pause(20, [this] {
        ctx_.lan.gotnetdata = true;
        if (ctx_.bindDataSocket)
            ctx_.bindDataSocket(ctx_.lan.foundIP);
        connectToServer();
    });
}

void ClientSync::connectToServer()
{
    // A socket that is already connected skips both the connect and its time limit.
    if (ctx_.syncsock.state() == SyncChannel::Connected) {
        established();
        return;
    }
    ctx_.progress.append(QStringLiteral("Client is requesting a connection"));
    setStep(QStringLiteral("connecting to ") + ctx_.lan.foundIP.trimmed());
    // The flag is cleared before connecting, and advance in the Connecting phase waits for it to
    // become true.
    ctx_.lan.syncIPcnx = false;
    phase_ = Phase::Connecting;
    limit(20000);
    ctx_.syncsock.connectTo(ctx_.lan.foundIP.trimmed(), ctx_.ports.sync);
}

void ClientSync::established()
{
    ex_.ssscnx = true;
    ctx_.progress.append(QStringLiteral("Client and Server have established a connection"));
    ex_.ServerStatus = false;
    ex_.serverstatustries = 0;
    ctx_.progress.append(QStringLiteral("Client is requesting the server status"));
    setStep(QStringLiteral("asking whether the server is free"));
    askStatus();
}

void ClientSync::askStatus()
{
    // After the request goes out, a 10 ms pause runs before the 5 s status limit starts. advance
    // then checks whether the answer has already arrived.
    sender_.SyncSendData(message(Command::ServerStatus));
    pause(10, [this] {
        phase_ = Phase::Status;
        limit(5000);
        advance();
    });
}

void ClientSync::noStatusAnswer()
{
    ++ex_.serverstatustries;
    ctx_.progress.append(QStringLiteral("Client is waiting for a server status response"));
    // Each expired status limit counts as one try. The first ask plus six repeats make seven; when
    // the seventh limit expires, tries reaches 7 and the exchange fails with NoStatus.
    if (ex_.serverstatustries > 6) {
        failed(QStringLiteral("Ostrel was unable to get a response from"),
               QStringLiteral("the Ostrel server to synchronise the files."), Result::NoStatus);
        return;
    }
    askStatus();
}

void ClientSync::beginFile()
{
    // Once file_ passes the end of the table, the exchange closes.
    if (file_ >= kSyncFiles.size()) {
        closeExchange();
        return;
    }
    ex_.tftries = 0;
    ctx_.progress.append(QStringLiteral("Client is requesting ") + QLatin1String(kSyncFiles[file_].item));
    setStep(QStringLiteral("fetching ") + QLatin1String(kSyncFiles[file_].item));
    attempt();
}

// One attempt at a file: request it and wait for its end, the server's "no
// such file" or a silence as long as the time limit.
void ClientSync::attempt()
{
    const SyncFileEntry& f = kSyncFiles[file_];
    ctx_.progress.append(QStringLiteral("Attempt # ") + QString::number(ex_.tftries + 1));
    ex_.filedone = false;
    // The receiver opens the temporary file emptied. If it cannot, the throw ends the exchange as
    // failed through failing.
    if (!receiver_.beginFile(path(f.temp)))
        throw RoutineError(errnum::PathFileAccess, QStringLiteral("Path/File access error: ") + receiver_.error());
    phase_ = Phase::File;
    limit(f.waitMs);
    // If the send failed and that ran events which started another attempt or changed the phase,
    // attempts_ or phase_ no longer match, and this advance is skipped.
    const int serial = ++attempts_;
    sender_.SyncSendData(message(f.request));
    if (serial == attempts_ && phase_ == Phase::File)
        advance();  // a send that found the connection gone
}

// Looks at what the events have changed, in the order the waits look.
void ClientSync::advance()
{
    if (!running())
        return;
    switch (phase_) {
    case Phase::Connecting:
        if (ctx_.lan.syncIPcnx) {
            stopWaits();
            established();
        }
        break;
    case Phase::Status:
        // The answer is checked before the connection, so an answer that arrived before the close
        // still counts.
        if (ex_.ServerStatus) {
            stopWaits();
            ctx_.progress.append(QStringLiteral("Client got a server OK response"));
            ctx_.progress.append(QStringLiteral("Client is requesting files from server"));
            ctx_.lan.IPInvalidFile = false;
            file_ = 0;
            beginFile();
        } else if (gone()) {
            lost();
        }
        break;
    case Phase::File: {
        const SyncFileEntry& f = kSyncFiles[file_];
        // Checks run in this order: a receiver write error (which throws), the server's refusal, a
        // lost connection, and finally a complete file.
        if (!receiver_.error().isEmpty())
            throw RoutineError(errnum::PathFileAccess, QStringLiteral("Path/File access error: ") + receiver_.error());
        if (ctx_.lan.IPInvalidFile) {
            // When the server refuses the almanac just after archiving it, the request is not
            // retried. The client's own almanac is deleted and the exchange closes without
            // fetching any remaining files.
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
    stopWaits();
    const SyncFileEntry& f = kSyncFiles[file_];
    const QString item = QLatin1String(f.item);
    if (a == Attempt::Archived) {
        closeExchange();
        return;
    }
    if (a == Attempt::Received) {
        // takeReceivedFile checks the file and puts it in place. If it is refused, the attempt
        // counts as Invalid.
        if (takeReceivedFile(f, ctx_)) {
            nextFile();
            return;
        }
        ctx_.progress.append(QStringLiteral("Client rejected the received ") + item);
        a = Attempt::Invalid;
    }
    // Every unsuccessful attempt drops the partial file and clears the refusal flag, so the next
    // attempt starts clean.
    receiver_.abandonFile();
    QFile::remove(path(f.temp));
    ctx_.lan.IPInvalidFile = false;
    ++ex_.tftries;
    // The try limit depends on the cause. With triesNoAnswer 3, failures 1 and 2 send FileEnded
    // and retry after 100 ms, and the third failure moves on to the next file.
    if (ex_.tftries < (a == Attempt::NoAnswer ? f.triesNoAnswer : f.triesInvalid)) {
        sender_.SyncSendData(message(Command::FileEnded));
        pause(100, [this] { attempt(); });
        return;
    }
    // A file that never arrived marks the exchange as partial, but the remaining files are still
    // fetched.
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
void ClientSync::closeExchange()
{
    // Without a connection the exchange ends as lost instead of sending the reset message.
    if (!ex_.ssscnx) {
        lost();
        return;
    }
    setStep(QStringLiteral("ending the exchange"));
    pause(100, [this] { closeAfterPause(); });
}

void ClientSync::closeAfterPause()
{
    // The socket closes once the message has been handed over; then the
    // settings are saved and reloaded and the summary goes to the window.
    sender_.SyncSendData(message(Command::ResetServerSocket), [this] {
        runStep([this] {
            LanSyncState& lan = ctx_.lan;
            SyncProgress& progress = ctx_.progress;
            if (ctx_.syncsock.state() != SyncChannel::Closed)
                ctx_.syncsock.close();
            receiver_.closeFile();
            // The units are saved before initprog reloads the configuration.
            if (ctx_.saveUnits)
                ctx_.saveUnits();
            lan.syncing = false;
            // all is read here, before FilesTransferred is cleared below, and decides between
            // Completed and FilesMissing.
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
            // The gate flag is cleared last, after the reload, so datagrams are let in again only
            // once the configuration is loaded.
            ctx_.dworkingb = false;
            end(all ? Result::Completed : Result::FilesMissing);
        });
    });
}

}  // namespace lan
