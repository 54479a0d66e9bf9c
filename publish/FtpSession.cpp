/*
 * Drives one FTP upload as a polled state machine. run configures the FTP component from the
 * settings and starts the connection. After that, each component event and each time-out tick
 * queues a call to advance, which runs evaluate again until no further look is asked for. evaluate
 * reads the flags the event handlers set and moves step_ through Connecting, LoggedIn, Putting,
 * PutDone, Closing and Quitting. Files come from queue_, which planPhase refills phase by phase in
 * Phase order; per-file and per-phase callbacks run only after successful transfers.
 */
#include "publish/FtpSession.h"

#include "core/MainMenus.h"
#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/UploadSource.h"
#include "publish/FtpFiles.h"
#include "publish/FtpLog.h"
#include "publish/PageGenerator.h"
#include "publish/PublishContext.h"

#include <utility>
#include <QFile>
#include <QFileInfo>

namespace publish {

namespace {
const QString CrLf = QStringLiteral("\r\n");
}  // namespace

FtpSession::FtpSession(PublishContext& p, QObject* parent) : Job(parent), p_(p)
{
    // The flags the session goes on from are set by the component's and the
    // time-out's handlers: the session looks at them once those have run.
    platform::XTFtp* ftp = &p.XTFtp1;
    const auto later = Qt::QueuedConnection;
    connect(ftp, &platform::XTFtp::ConnectResult, this, &FtpSession::advance, later);
    connect(ftp, &platform::XTFtp::Error, this, &FtpSession::advance, later);
    connect(ftp, &platform::XTFtp::TransferDone, this, &FtpSession::advance, later);
    connect(ftp, &platform::XTFtp::CommandFinished, this, &FtpSession::advance, later);
    connect(&p.TimFTPTOT, &platform::Timer::tick, this, &FtpSession::advance, later);
}

QString FtpSession::file(const QString& name) const
{
    return platform::programFolder() + QLatin1Char('/') + name;
}

void FtpSession::run()
{
    UploadState& u = p_.upload;
    platform::XTFtp& ftp = p_.XTFtp1;
    setStep(QStringLiteral("connecting"));
    resetFtpTrace(p_.ftpDebug);
    u.tocount = 0;  // each session's steps count from a fresh start
    p_.TimFTPTOT.start();
    // A component still busy from an earlier session is aborted and disconnected before the new
    // connection.
    if (ftp.Busy()) {
        ftp.AbortCommand();
        ftp.CloseConnection();
    }
    step_ = Step::Connecting;
    // A time-out that fired before this session began cancels it at once; cancelled sets
    // FTPConnectFailed as the outcome.
    if (u.FTPstuck) {
        cancelled();
        return finish(Outcome::Done);
    }
    const FtpSettings& s = p_.settings.internet.ftp;
    ftp.LogFileName = file(QString::fromLatin1(kFtpReplyLog));
    ftp.Timeout = 30;
    ftp.HostName = s.FTPServer.trimmed();
    ftp.UserName = s.FTPUser;
    ftp.Password = s.FTPPass;
    ftp.RemoteDir = s.FTPRemDir.trimmed().isEmpty() ? QString() : s.FTPRemDir;
    // Active mode only when the stored switch says exactly so.
    ftp.PassiveMode = p_.station.IniFile.GetSetting(QStringLiteral("FTP"), QStringLiteral("FTPact"),
                                                    QStringLiteral("True"))
                      != QLatin1String("True");
    // Both flags are cleared before ConnectServer, because XTFtp1_ConnectResult ignores every
    // result while FTPConnectFailed is set.
    u.FTPConnectFailed = false;
    u.cnxFTPok = false;
    // The bar is disabled for the session, and succeed turns it back on.
    enableButtonBar(p_.stationDisplay.buttons, false);
    ftp.ConnectServer();
    // The first look runs now; later ones come from the queued signals.
    advance();
}

// Abandoned, the connection is dropped and the session's time-out stops; on
// every way out the session's plan is dropped.
void FtpSession::ending(Outcome outcome)
{
    if (outcome == Outcome::Abandoned) {
        p_.XTFtp1.CloseConnection();
        p_.TimFTPTOT.stop();
    }
    step_ = Step::Idle;
    // Dropping phaseDone_ here means OTLFiles.txt is not deleted when the session ends before its
    // files have all gone up.
    queue_.clear();
    phaseDone_ = {};
    current_ = {};
}

// Looks at the flags again; a look asked for while one runs is made after it.
void FtpSession::advance()
{
    // A nested call only sets again_, so evaluate never runs inside itself; put and close also set
    // again_ so that the new step is looked at in the same loop.
    if (inside_) {
        again_ = true;
        return;
    }
    inside_ = true;
    do {
        again_ = false;
        runStep([this] { evaluate(); });
    } while (again_ && running());
    inside_ = false;
}

void FtpSession::evaluate()
{
    UploadState& u = p_.upload;
    platform::XTFtp& ftp = p_.XTFtp1;
    // A cancelling time-out is checked before every step, whatever the step.
    if (u.FTPstuck) {
        cancelled();
        return finish(Outcome::Done);
    }
    switch (step_) {
    case Step::Idle:
        return;
    case Step::Connecting:
        // The failure was already logged by XTFtp1_ConnectResult, so the session only disconnects
        // and ends Done.
        if (u.FTPConnectFailed) {
            ftp.CloseConnection();
            p_.TimFTPTOT.stop();
            return finish(Outcome::Done);
        }
        if (!u.cnxFTPok)
            return;
        step_ = Step::LoggedIn;
        // Falls through so that a login seen now is acted on in the same look.
        [[fallthrough]];
    case Step::LoggedIn:
        if (aborted())
            return finish(Outcome::Done);
        if (ftp.Busy())
            return;
        // put restarts the time-out for each file.
        p_.TimFTPTOT.stop();
        phase_ = Phase::Pages;
        planPhase(phase_);
        nextFile();
        return;
    case Step::Putting:
        if (aborted())
            return finish(Outcome::Done);
        if (ftp.Busy())
            return;
        // The component going idle is not enough: PutDone still waits for TransferDone to report
        // success.
        step_ = Step::PutDone;
        [[fallthrough]];
    case Step::PutDone:
        if (aborted())
            return finish(Outcome::Done);
        if (!u.FTPTransferComplete)
            return;
        p_.TimFTPTOT.stop();
        // The file's callback runs only after a successful transfer, so summary_uploaded is set
        // only once the summary has really gone up.
        if (current_.after)
            current_.after();
        nextFile();
        return;
    case Step::Closing:
        // Quitting waits for the last command to finish, and success needs the component idle
        // after QuitSession too.
        if (ftp.Busy())
            return;
        ftp.QuitSession();
        step_ = Step::Quitting;
        [[fallthrough]];
    case Step::Quitting:
        if (aborted())
            return finish(Outcome::Done);
        if (ftp.Busy())
            return;
        p_.TimFTPTOT.stop();
        succeed();
        return;
    }
}

// The next file of the session, or the next phase once a phase is through.
void FtpSession::nextFile()
{
    // Empty phases are skipped in this loop. With no pages, images or lists, it runs from Pages
    // through to Close and calls close() without sending anything.
    while (queue_.isEmpty()) {
        if (phaseDone_) {
            // The callback is taken out before it runs, so it runs once.
            const std::function<void()> done = std::exchange(phaseDone_, {});
            done();
        }
        if (phase_ == Phase::Close)
            return close();
        phase_ = Phase(int(phase_) + 1);
        planPhase(phase_);
    }
    put(queue_.takeFirst());
}

void FtpSession::planPhase(Phase phase)
{
    UploadState& u = p_.upload;
    const FtpSettings& s = p_.settings.internet.ftp;
    queue_.clear();
    auto ifExists = [this](const QString& name) {
        if (QFileInfo::exists(file(name)))
            queue_.append({file(name), name, {}});
    };
    switch (phase) {
    case Phase::Pages:
        // Page n goes up only when its local file exists and the remote name has a "."; otherwise
        // it is skipped silently.
        for (int n = 0; n < 100; ++n) {
            const QString page = file(QStringLiteral("osrxauto") + pageSuffix(n) + QStringLiteral(".html"));
            const QString remote = ftpPageName(s.FTPRemoteFile, n);
            if (!remote.isEmpty() && QFileInfo::exists(page))
                queue_.append({page, remote, {}});
        }
        return;
    case Phase::Fixed: {
        for (const QString& name : {QStringLiteral("VidCap.jpg"), QStringLiteral("VidCap.png")})
            if (QFileInfo::exists(file(name)) && !tooOld(file(name)))
                queue_.append({file(name), name, {}});
        ifExists(QStringLiteral("wx.wml"));
        const QString summary = QStringLiteral("ostrelsummary.html");
        // A missing summary counts as uploaded. An existing one goes up when summary_uploaded is
        // clear, or while it is not too old: cleared and old still sends, set and old skips.
        if (!QFileInfo::exists(file(summary)))
            u.summary_uploaded = true;
        else if (!(u.summary_uploaded && tooOld(file(summary))))
            queue_.append({file(summary), summary, [&u] { u.summary_uploaded = true; }});
        ifExists(QStringLiteral("ostrelraw.txt"));
        return;
    }
    case Phase::Additional:
        // The counter advances every time this phase is planned, whether or not the files then go
        // up.
        if (!additionalFilesDue(u.addupcount, s.UploadCount))
            return;
        for (const QString& path : additionalFilePaths(s.Additional_Files))
            listed(path);
        return;
    case Phase::UploadList: {
        const QString listFile = file(QString::fromLatin1(kUploadList));
        if (!QFileInfo::exists(listFile))
            return;
        // The list is another program's file: read only a regular file of
        // bounded size; anything else ends the session as an error.
        platform::UploadSource source(listFile);
        // read turns false if the source is unusable or reading fails. The error text is the
        // source's own problem, or the path when only the read failed.
        bool read = source.ok();
        const QByteArray text = read ? source.readAll(&read) : QByteArray();
        if (!read)
            throw RoutineError(errnum::PathFileAccess,
                               source.ok() ? QStringLiteral("Path/File access error: ") + listFile : source.problem());
        for (const QString& path : uploadListPaths(text))
            listed(path);
        // Consumed once every file of it has gone up; a failure keeps it.
        phaseDone_ = [listFile] { QFile::remove(listFile); };
        return;
    }
    case Phase::Close:
        return;
    }
}

// A file named by the user's lists: only a regular file (links resolved)
// within the size cap goes up, under its own file name, and is logged.
void FtpSession::listed(const QString& path)
{
    // A missing path is skipped without a log line; an existing but unacceptable one is logged.
    if (!QFileInfo::exists(path))
        return;
    const QString remote = listedRemoteName(path);
    const platform::UploadSource source(path);
    if (!source.ok() || remote.isEmpty()) {
        appendProgramLog(p_.station.clock.dtvar,
                         QStringLiteral(" FTP upload skipped: ")
                             + logText(source.ok() ? QStringLiteral("no file name in ") + path : source.problem()));
        return;
    }
    const QString resolved = source.resolvedPath();
    // The queued local name is the path as listed, while the log line names the resolved target.
    queue_.append({path, remote, [this, resolved, remote] {
                       appendProgramLog(p_.station.clock.dtvar, QStringLiteral(" FTP uploaded ") + logText(resolved)
                                                                     + QStringLiteral(" as ") + logText(remote));
                   }});
}

// A file of the FTP interval's age rule: with timed FTP on, older than
// three intervals is too old.
bool FtpSession::tooOld(const QString& path) const
{
    // With timed FTP off, no file is ever too old.
    if (!p_.settings.internet.ftp.FTPen)
        return false;
    const qint64 age = ageInMinutes(QFileInfo(path).lastModified(), platform::clock().now());
    // With FTPMinutes at 5, the limit is 15, so a file 15 minutes old still goes up and one 16
    // minutes old does not.
    return age > 3 * qint64(p_.upload.FTPMinutes);
}

void FtpSession::put(const Put& item)
{
    UploadState& u = p_.upload;
    platform::XTFtp& ftp = p_.XTFtp1;
    current_ = item;
    p_.TimFTPTOT.start();
    // Both flags are cleared before PutFile, so results left over from the previous file cannot
    // move this one on.
    u.FTPTransferComplete = false;
    ftp.LocalFileName = item.local;
    ftp.RemoteFileName = item.remote;
    u.FTPError = false;
    if (p_.stationDisplay.windows.isVisible(Form::frmFTPdebug))
        appendFtpTrace(p_.ftpDebug, QStringLiteral("Sending ") + item.remote + CrLf);
    step_ = Step::Putting;
    setStep(QStringLiteral("sending ") + item.remote);
    ftp.PutFile();
    // Makes advance run evaluate again at once for the new Putting step.
    again_ = true;
}

void FtpSession::close()
{
    p_.TimFTPTOT.start();
    step_ = Step::Closing;
    setStep(QStringLiteral("closing"));
    again_ = true;
}

void FtpSession::succeed()
{
    // NoFTPop suppresses only the pop-up; the log line and the button bar still follow.
    if (!p_.settings.display.NoFTPop)
        raiseNotice(p_.stationDisplay.windows, QLatin1String(kFtpSuccessAnchor), QLatin1String(kFtpSuccessTitle),
                    QStringLiteral("Ostrel has successfully uploaded data to") + CrLf
                        + p_.settings.internet.ftp.FTPServer,
                    QStringLiteral("i"), 5000);
    if (p_.settings.log.mlogftp)
        appendProgramLog(p_.station.clock.dtvar, QStringLiteral(" FTP Upload success"));
    // A success removes the failure line left on the main window by an earlier session.
    clearJobFailure(p_.stationDisplay.windows, job::Ftp);
    enableButtonBar(p_.stationDisplay.buttons, true);
    finish(Outcome::Done);
}

// The time-out cancelled the session.
void FtpSession::cancelled()
{
    UploadState& u = p_.upload;
    p_.XTFtp1.CloseConnection();
    p_.TimFTPTOT.stop();
    // Clearing FTPstuck keeps the next session from being cancelled at its start.
    u.FTPstuck = false;
    u.FTPConnectFailed = true;
}

// A transfer or command failed: FTPError stays set for the cycle.
bool FtpSession::aborted()
{
    if (!p_.upload.FTPError)
        return false;
    // FTPError is left set, so any later look also ends here.
    p_.XTFtp1.AbortCommand();
    p_.XTFtp1.CloseConnection();
    p_.TimFTPTOT.stop();
    return true;
}

// An error of the session itself ends it without touching the connection.
void FtpSession::failing(const JobError& e)
{
    UploadState& u = p_.upload;
    // Only the first error of the session is logged and recorded in genFTPETxt.
    if (u.GenFTPError)
        return;
    u.GenFTPError = true;
    p_.TimFTPTOT.stop();
    const QString text = QStringLiteral("Error %1 %2").arg(e.number).arg(logText(e.description));
    logFtpFailure(p_, QLatin1Char(' ') + text + QStringLiteral(" in PerformUpload"));
    u.genFTPETxt = text;
}

}  // namespace publish

void enableButtonBar(ButtonBar& bar, bool on)
{
    // Items 0 to 6 each take the same state.
    for (int i : {0, 1, 4, 2, 3, 5, 6})
        bar.fmb[i].Enabled = on;
}
