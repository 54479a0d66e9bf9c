#include "publish/FtpSession.h"

#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/MainMenus.h"
#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/UploadSource.h"
#include "publish/FtpLog.h"
#include "publish/FtpFiles.h"
#include "publish/PageGenerator.h"
#include "publish/PublishContext.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString CrLf = QStringLiteral("\r\n");

class Session {
public:
    explicit Session(PublishContext& p) : p_(p), u_(p.upload), ftp_(p.XTFtp1), folder_(platform::programFolder()) {}

    void run()
    {
        if (!open())
            return;
        if (!sendPages() || !sendFixedFiles() || !sendAdditionalFiles() || !sendUploadList())
            return;
        close();
    }

private:
    QString file(const QString& name) const { return folder_ + QLatin1Char('/') + name; }
    void log(const QString& message) { appendProgramLog(p_.station.clock.dtvar, message); }
    bool debugShown() const { return p_.stationDisplay.windows.isVisible(Form::frmFTPdebug); }

    // Serves events until done() holds; false when the session ended meanwhile
    // (a failed step, or the time-out).
    template <class Done, class Failed>
    bool wait(Done done, Failed failed)
    {
        for (;;) {
            if (u_.FTPstuck) {
                cancelled();
                return false;
            }
            if (failed())
                return false;
            if (done())
                return true;
            // Every change comes as an event: the component's signals, the
            // time-out's tick.
            platform::waitForEvents(platform::EventConditionWaitMs);
        }
    }

    // The time-out cancelled the session.
    void cancelled()
    {
        ftp_.CloseConnection();
        p_.TimFTPTOT.stop();
        u_.FTPstuck = false;
        u_.FTPConnectFailed = true;
    }

    // A transfer or command failed: FTPError stays set for the cycle.
    bool aborted()
    {
        if (!u_.FTPError)
            return false;
        ftp_.AbortCommand();
        ftp_.CloseConnection();
        p_.TimFTPTOT.stop();
        return true;
    }

    bool open()
    {
        resetFtpTrace(p_.ftpDebug);
        u_.tocount = 0;  // each session's steps count from a fresh start
        p_.TimFTPTOT.start();
        if (ftp_.Busy()) {
            ftp_.AbortCommand();
            ftp_.CloseConnection();
        }
        if (u_.FTPstuck) {
            cancelled();
            return false;
        }
        const FtpSettings& s = p_.settings.internet.ftp;
        ftp_.LogFileName = file(QString::fromLatin1(kFtpReplyLog));
        ftp_.Timeout = 30;
        ftp_.HostName = s.FTPServer.trimmed();
        ftp_.UserName = s.FTPUser;
        ftp_.Password = s.FTPPass;
        ftp_.RemoteDir = s.FTPRemDir.trimmed().isEmpty() ? QString() : s.FTPRemDir;
        // Active mode only when the stored switch says exactly so.
        ftp_.PassiveMode = p_.station.IniFile.GetSetting(QStringLiteral("FTP"), QStringLiteral("FTPact"),
                                                         QStringLiteral("True"))
                           != QLatin1String("True");
        u_.FTPConnectFailed = false;
        u_.cnxFTPok = false;
        enableButtonBar(p_.stationDisplay.buttons, false);
        ftp_.ConnectServer();
        const auto connectFailed = [this] {
            if (!u_.FTPConnectFailed)
                return false;
            ftp_.CloseConnection();
            p_.TimFTPTOT.stop();
            return true;
        };
        if (!wait([this] { return u_.cnxFTPok; }, connectFailed))
            return false;
        if (!wait([this] { return !ftp_.Busy(); }, [this] { return aborted(); }))
            return false;
        p_.TimFTPTOT.stop();
        return true;
    }

    // Puts one file; false when the session has ended.
    bool put(const QString& local, const QString& remote)
    {
        p_.TimFTPTOT.start();
        u_.FTPTransferComplete = false;
        ftp_.LocalFileName = local;
        ftp_.RemoteFileName = remote;
        u_.FTPError = false;
        if (debugShown())
            appendFtpTrace(p_.ftpDebug, QStringLiteral("Sending ") + remote + CrLf);
        ftp_.PutFile();
        const auto failed = [this] { return aborted(); };
        if (!wait([this] { return !ftp_.Busy(); }, failed))
            return false;
        if (!wait([this] { return u_.FTPTransferComplete; }, failed))
            return false;
        p_.TimFTPTOT.stop();
        return true;
    }

    bool putIfExists(const QString& name)
    {
        return !QFileInfo::exists(file(name)) || put(file(name), name);
    }

    // A file of the FTP interval's age rule: with timed FTP on, older than
    // three intervals is too old.
    bool tooOld(const QString& path) const
    {
        if (!p_.settings.internet.ftp.FTPen)
            return false;
        const qint64 age = publish::ageInMinutes(QFileInfo(path).lastModified(), platform::clock().now());
        return age > 3 * qint64(u_.FTPMinutes);
    }

    bool sendPages()
    {
        const QString remoteFile = p_.settings.internet.ftp.FTPRemoteFile;
        for (int n = 0; n < 100; ++n) {
            const QString page = file(QStringLiteral("osrxauto") + publish::pageSuffix(n) + QStringLiteral(".html"));
            const QString remote = publish::ftpPageName(remoteFile, n);
            if (remote.isEmpty() || !QFileInfo::exists(page))
                continue;
            if (!put(page, remote))
                return false;
        }
        return true;
    }

    bool sendFixedFiles()
    {
        for (const QString& name : {QStringLiteral("VidCap.jpg"), QStringLiteral("VidCap.png")}) {
            if (QFileInfo::exists(file(name)) && !tooOld(file(name)) && !put(file(name), name))
                return false;
        }
        if (!putIfExists(QStringLiteral("wx.wml")))
            return false;
        const QString summary = QStringLiteral("ostrelsummary.html");
        if (!QFileInfo::exists(file(summary))) {
            u_.summary_uploaded = true;
        } else if (!(u_.summary_uploaded && tooOld(file(summary)))) {
            if (!put(file(summary), summary))
                return false;
            u_.summary_uploaded = true;
        }
        return putIfExists(QStringLiteral("ostrelraw.txt"));
    }

    // A file named by the user's lists: only a regular file (links resolved)
    // within the size cap goes up, under its own file name, and is logged.
    bool putListed(const QString& path)
    {
        if (!QFileInfo::exists(path))
            return true;
        const QString remote = publish::listedRemoteName(path);
        const platform::UploadSource source(path);
        if (!source.ok() || remote.isEmpty()) {
            log(QStringLiteral(" FTP upload skipped: ")
                + logText(source.ok() ? QStringLiteral("no file name in ") + path : source.problem()));
            return true;
        }
        if (!put(path, remote))
            return false;
        log(QStringLiteral(" FTP uploaded ") + logText(source.resolvedPath()) + QStringLiteral(" as ") + logText(remote));
        return true;
    }

    bool sendAdditionalFiles()
    {
        const FtpSettings& s = p_.settings.internet.ftp;
        if (!publish::additionalFilesDue(u_.addupcount, s.UploadCount))
            return true;
        for (const QString& path : publish::additionalFilePaths(s.Additional_Files))
            if (!putListed(path))
                return false;
        return true;
    }

    bool sendUploadList()
    {
        const QString listFile = file(QString::fromLatin1(publish::kUploadList));
        if (!QFileInfo::exists(listFile))
            return true;
        // The list is another program's file: read only a regular file of
        // bounded size; anything else ends the session as an error.
        platform::UploadSource source(listFile);
        bool read = source.ok();
        const QByteArray text = read ? source.readAll(&read) : QByteArray();
        if (!read)
            throw RoutineError(errnum::PathFileAccess,
                               source.ok() ? QStringLiteral("Path/File access error: ") + listFile : source.problem());
        for (const QString& path : publish::uploadListPaths(text))
            if (!putListed(path))
                return false;  // the list stays for the next session
        QFile::remove(listFile);
        return true;
    }

    void close()
    {
        p_.TimFTPTOT.start();
        if (!wait([this] { return !ftp_.Busy(); }, [] { return false; }))
            return;
        ftp_.QuitSession();
        if (!wait([this] { return !ftp_.Busy(); }, [this] { return aborted(); }))
            return;
        p_.TimFTPTOT.stop();
        if (!p_.settings.display.NoFTPop)
            raiseNotice(p_.stationDisplay.windows, QLatin1String(kFtpSuccessAnchor), QLatin1String(kFtpSuccessTitle),
                        QStringLiteral("Ostrel has successfully uploaded data to") + CrLf
                            + p_.settings.internet.ftp.FTPServer,
                        QStringLiteral("i"), 5000);
        if (p_.settings.log.mlogftp)
            log(QStringLiteral(" FTP Upload success"));
        clearJobFailure(p_.stationDisplay.windows, job::Ftp);
        enableButtonBar(p_.stationDisplay.buttons, true);
    }

    PublishContext& p_;
    UploadState& u_;
    platform::XTFtp& ftp_;
    QString folder_;
};

}  // namespace

void enableButtonBar(ButtonBar& bar, bool on)
{
    for (int i : {0, 1, 4, 2, 3, 5, 6})
        bar.fmb[i].Enabled = on;
}

void PerformUpload(PublishContext& p)
{
    UploadState& u = p.upload;
    auto failed = [&](int number, const QString& description) {
        if (u.GenFTPError)
            return;
        u.GenFTPError = true;
        p.TimFTPTOT.stop();
        const QString text = QStringLiteral("Error %1 %2").arg(number).arg(logText(description));
        logFtpFailure(p, QLatin1Char(' ') + text + QStringLiteral(" in PerformUpload"));
        u.genFTPETxt = text;
    };
    try {
        Session(p).run();
    } catch (const RoutineAborted&) {
        // The program is ending.
    } catch (...) {
        const JobError e = currentJobError();
        failed(e.number, e.description);
    }
}
