#include "publish/FtpUpload.h"

#include "core/BusyScope.h"
#include "core/ErrorPolicy.h"
#include "core/JobError.h"
#include "core/NumberText.h"
#include "core/ProgramLog.h"
#include "core/RoutineError.h"
#include "core/WindowActions.h"
#include "platform/EventPump.h"
#include "platform/ProgramFolder.h"
#include "publish/FtpLog.h"
#include "publish/FtpSession.h"
#include "publish/LocalSave.h"
#include "publish/PageGenerator.h"
#include "publish/PublishContext.h"
#include "publish/PublishJobs.h"
#include "formatting/ReadingFormat.h"

#include <QFileInfo>

namespace {

const QString HeatInd = QStringLiteral("TxtHeatInd");

void ftpNotice(PublishContext& p, const QString& anchor, const QString& title, const QString& text, int ms)
{
    raiseNotice(p.stationDisplay.windows, anchor, title, text, QStringLiteral("!"), ms);
}

void setFtpLamp(PublishContext& p, bool running)
{
    p.live.lampLit[StatusLamp::Ftp] = running;
    platform::afterEvent();  // shown now: the session may wait a while
}

// What the cycle pauses for its session comes back on every way out, an
// error's included: the FTP lamp, the button bar, TimComFail and TimAlarm.
class SessionPause {
public:
    explicit SessionPause(PublishContext& p) : p_(p)
    {
        p.TimComFail.stop();
        p.stationDisplay.TimAlarm.stop();
    }
    ~SessionPause()
    {
        setFtpLamp(p_, false);
        enableButtonBar(p_.stationDisplay.buttons, true);
        p_.TimComFail.start();
        p_.stationDisplay.TimAlarm.start();
    }
    SessionPause(const SessionPause&) = delete;
    SessionPause& operator=(const SessionPause&) = delete;

private:
    PublishContext& p_;
};

// Online, dialling first when that is allowed, or the reachability test
// when it is not. Otherwise the notice and log line, and false.
bool online(PublishContext& p)
{
    FtpConnection& c = p.connection;
    const bool dial = p.settings.internet.dialup.Dial;
    if (c.IsConnected())
        return true;
    if (dial)
        c.DialUp();
    if (c.IsConnected() || (!dial && c.CheckInternet()))
        return true;
    ftpNotice(p, HeatInd, QStringLiteral("FTP Error"),
              QStringLiteral("Ostrel was unable to make a connection\r\nand did not complete FTP Upload!"), 10000);
    p.busy.uloadftpbusy = false;
    if (!dial || !p.busy.wubusy)
        c.HangUpDialUp();
    const QString message = QStringLiteral(" FTP Upload failed: Unable to connect to Internet");
    appendProgramLogLine(fmt::clockStamp(p.station.clock, p.station.fields.MonthNames) + message);
    showFtpFailure(p, message);
    return false;
}

// The session's outcome, each flag with its notice.
void reportSession(PublishContext& p)
{
    UploadState& u = p.upload;
    auto failure = [&](const QString& text) {
        enableButtonBar(p.stationDisplay.buttons, true);
        p.TimFTPTOT.stop();
        ftpNotice(p, HeatInd, QStringLiteral("FTP Error"), text, 10000);
    };
    if (u.FTPError) {
        u.FTPError = false;
        if (p.XTFtp1.Busy())
            p.XTFtp1.CloseConnection();
        failure(QStringLiteral("Ostrel has encountered an FTP upload problem"));
    }
    if (u.FTPConnectFailed) {
        u.FTPConnectFailed = false;
        if (p.XTFtp1.Busy())
            p.XTFtp1.CloseConnection();
        failure(QStringLiteral("Ostrel has encountered an FTP connection problem"));
    }
    if (u.GenFTPError) {
        if (p.XTFtp1.Busy())
            p.XTFtp1.QuitSession();
        failure(QStringLiteral("Ostrel has encountered a general FTP problem\r\n") + u.genFTPETxt);
    }
}

// The cycle from the start of its work to its end; uloadftpbusy is set
// for it and clear on every way out.
void work(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    FtpJobFlags& b = p.busy;
    UploadState& u = p.upload;
    BusyScope busy(b.uloadftpbusy);
    u.LocalWritten = false;
    bool session = true;
    if (!b.CalledByMail) {
        if (b.emailbusy) {
            b.revisitftp = true;
            return;
        }
        generatePages(p);
        bool forcedNotice = false;
        const QString& shown = p.statusMessage.model.Label1;
        if (b.ForceUpload && !shown.contains(QLatin1String("email")) && !shown.contains(QLatin1String("Underground"))) {
            waitWhileStatusShown(p.stationDisplay.windows);
            showStatusMessage(p.statusMessage, QStringLiteral("Performing a forced FTP upload.\r\n"
                                                              "Please wait until the upload completes\r\n"
                                                              "and the Internet Settings window re-appears."));
            forcedNotice = true;
        }
        session = forcedNotice || !ftp.LocalSave || ftp.FTPen;
        if (session && !online(p))
            return;
    }
    if (session) {
        SessionPause pause(p);
        u.FTPError = false;
        u.GenFTPError = false;
        setFtpLamp(p, true);
        PerformUpload(p);
        setFtpLamp(p, false);
        reportSession(p);
    }
    if (!u.LocalWritten && ftp.LocalSave)
        LocalSaveCopy(p);
    endCycle(p);
    u.FTPError = u.FTPConnectFailed = u.GenFTPError = false;
}

}  // namespace

int ftpIntervalMinutes(const FtpSettings& ftp)
{
    return int(num::val(ftp.FTPHours)) * 60 + int(num::val(ftp.FTPMins));
}

bool publishingSourcesExist(const QString& folder)
{
    auto exists = [&folder](const QString& name) { return QFileInfo::exists(folder + QLatin1Char('/') + name); };
    for (int n = 0; n < 100; ++n)
        if (exists(QStringLiteral("myhtml") + publish::pageSuffix(n) + QStringLiteral(".html")))
            return true;
    for (const char* name : {"ostrelwap.wml", "VidCap.jpg", "VidCap.png"})
        if (exists(QLatin1String(name)))
            return true;
    return false;
}

void TimerFTP_Timer(PublishContext& p)
{
    if (p.settings.comms.fromnet)
        return;
    const FtpJobFlags& b = p.busy;
    if (!p.gotcomms || !p.run.fullystarted || b.changebusy || b.uloadftpbusy || b.emailbusy || b.wubusy)
        return;
    UploadState& u = p.upload;
    if (u.FTPCnt >= 3 && !u.doneftp) {
        u.FTPCnt = 0;
        FTPupload(p);
        u.doneftp = true;
        return;
    }
    ++u.FTPCnt;
    u.FTPMinutes = ftpIntervalMinutes(p.settings.internet.ftp);
    if (u.FTPCnt >= 6 * u.FTPMinutes) {
        u.FTPCnt = 1;
        FTPupload(p);
    }
}

void endCycle(PublishContext& p)
{
    p.busy.uloadftpbusy = false;
    p.busy.CalledByMail = false;
    p.TimComFail.start();
    p.stationDisplay.TimAlarm.start();
    p.upload.FTPCnt = 0;
    if (p.settings.internet.dialup.Hangup && !p.busy.emailbusy && !p.busy.wubusy)
        p.connection.HangUpDialUp();
}

void FTPupload(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    FtpJobFlags& b = p.busy;
    UploadState& u = p.upload;
    if (!p.run.fullystarted || p.settings.comms.fromnet || p.run.ProgramClosing)
        return;
    if (!p.settings.internet.mail.EMailToo && !b.ForceUpload && !ftp.LocalSave && !ftp.FTPen)
        return;
    if (b.uloadftpbusy || p.state.WritingLocally)
        return;
    u.FTPError = u.FTPConnectFailed = u.GenFTPError = false;
    p.TimFTPTOT.stop();
    if (!publishingSourcesExist(platform::programFolder())) {
        ftpNotice(p, QStringLiteral("TxtWindChill"), QStringLiteral("Template error"),
                  QStringLiteral("Ostrel was unable to complete FTP Upload!\r\nThe template files are missing"), 5000);
        if (p.settings.internet.dialup.Hangup && !b.emailbusy && !b.wubusy)
            p.connection.HangUpDialUp();
        logFtpFailure(p, QStringLiteral(" FTP Upload Failure. Missing template files."));
        b.uloadftpbusy = false;
        return;
    }
    if (b.changebusy) {
        b.revisitftp = true;
        b.uloadftpbusy = false;
        return;
    }
    try {
        work(p);
    } catch (const RoutineAborted&) {
        // The program is ending.
    } catch (...) {
        // An unexpected error ends the cycle (its busy flag is clear); what
        // it paused came back.
        const JobError e = currentJobError();
        logFtpFailure(p, QStringLiteral(" Error %1 %2 in FTPupload").arg(e.number).arg(logText(e.description)));
        ftpNotice(p, HeatInd, QStringLiteral("FTP Error"),
                  QStringLiteral("Ostrel has encountered a general FTP problem\r\nError %1 %2")
                      .arg(e.number)
                      .arg(e.description),
                  10000);
    }
}
