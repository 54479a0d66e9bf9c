#include "publish/FtpUpload.h"

#include "core/NumberText.h"
#include "core/ProgramLog.h"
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

namespace publish {

namespace {
const QString HeatInd = QStringLiteral("TxtHeatInd");
}  // namespace

FtpCycle::FtpCycle(PublishContext& p) : p_(p), session_(p, this) {}

void FtpCycle::notice(const QString& anchor, const QString& title, const QString& text, int ms)
{
    raiseNotice(p_.stationDisplay.windows, anchor, title, text, QStringLiteral("!"), ms);
}

void FtpCycle::setLamp(bool running)
{
    p_.live.lampLit[StatusLamp::Ftp] = running;
    platform::afterEvent();  // shown now: the session may take a while
}

// An unexpected error ends the cycle: its notice and line, what it paused
// given back.
void FtpCycle::failing(const JobError& e)
{
    resume();
    logFtpFailure(p_, QStringLiteral(" Error %1 %2 in FTPupload").arg(e.number).arg(logText(e.description)));
    notice(HeatInd, QStringLiteral("FTP Error"),
           QStringLiteral("Ostrel has encountered a general FTP problem\r\nError %1 %2").arg(e.number).arg(e.description),
           10000);
}

void FtpCycle::upload(FtpStart how)
{
    if (running())
        return;
    how_ = how;
    start();
}

void FtpCycle::run()
{
    p_.upload.LocalWritten = false;
    if (p_.run.ProgramClosing)
        return abandon();
    prepare();
}

// Step 6: the page run, the forced run's notice and the connection, unless
// the mail sender has seen to them.
void FtpCycle::prepare()
{
    const bool byMail = how_ == FtpStart::ByMail;
    if (p_.jobs.ftpUploadWaits(byMail)) {
        p_.jobs.owe(LongJob::FtpUpload);
        finish(Outcome::Done);
        return;
    }
    if (byMail) {
        startSession();
        return;
    }
    setStep(QStringLiteral("making the pages"));
    ::genhtml(p_);
    const QString& shown = p_.statusMessage.model.Label1;
    if (how_ == FtpStart::Forced && !shown.contains(QLatin1String("email")) && !shown.contains(QLatin1String("Underground"))) {
        setStep(QStringLiteral("waiting for the status window"));
        whenStatusHidden(p_.statusMessage.windows, thisRun([this] {
                             showStatusMessage(p_.statusMessage,
                                               QStringLiteral("Performing a forced FTP upload.\r\n"
                                                              "Please wait until the upload completes\r\n"
                                                              "and the Internet Settings window re-appears."));
                             connectThenSession(true);
                         }));
        return;
    }
    connectThenSession(false);
}

// Online, dialling first when that is allowed, or the reachability test
// when it is not; otherwise the notice and log line, and the cycle ends.
void FtpCycle::connectThenSession(bool forcedNotice)
{
    const FtpSettings& ftp = p_.settings.internet.ftp;
    if (!forcedNotice && ftp.LocalSave && !ftp.FTPen) {
        finishCycle();  // local save only: no connection, no session
        return;
    }
    setStep(QStringLiteral("connecting"));
    FtpConnection& c = p_.connection;
    const bool dial = p_.settings.internet.dialup.Dial;
    if (c.IsConnected()) {
        startSession();
        return;
    }
    if (dial)
        c.DialUp();
    if (c.IsConnected()) {
        startSession();
        return;
    }
    if (dial || !c.reachability) {
        offline();
        return;
    }
    Job& test = *c.reachability;
    await(test, [this, &test](Outcome) {
        failWith(test);
        test.outcome() == Outcome::Done ? startSession() : offline();
    });
}

void FtpCycle::offline()
{
    FtpConnection& c = p_.connection;
    notice(HeatInd, QStringLiteral("FTP Error"),
           QStringLiteral("Ostrel was unable to make a connection\r\nand did not complete FTP Upload!"), 10000);
    if (!p_.settings.internet.dialup.Dial || !p_.jobs.runs(LongJob::WeatherNet))
        c.HangUpDialUp();
    const QString message = QStringLiteral(" FTP Upload failed: Unable to connect to Internet");
    appendProgramLogLine(fmt::clockStamp(p_.station.clock, p_.station.fields.MonthNames) + message);
    showFtpFailure(p_, message);
    finish(Outcome::Done);
}

// Step 7: what the session needs paused is paused until it ends.
void FtpCycle::startSession()
{
    UploadState& u = p_.upload;
    p_.TimComFail.stop();
    p_.stationDisplay.TimAlarm.stop();
    paused_ = true;
    u.FTPError = false;
    u.GenFTPError = false;
    setLamp(true);
    setStep(QStringLiteral("uploading"));
    await(session_, [this](Outcome) { sessionEnded(); });
}

// What the cycle paused comes back on every way out, an error's included:
// the FTP lamp, the button bar, TimComFail and TimAlarm.
void FtpCycle::resume()
{
    if (!paused_)
        return;
    paused_ = false;
    setLamp(false);
    enableButtonBar(p_.stationDisplay.buttons, true);
    p_.TimComFail.start();
    p_.stationDisplay.TimAlarm.start();
}

// Steps 8 to 10: the session's outcome, each flag with its notice.
void FtpCycle::sessionEnded()
{
    setLamp(false);
    UploadState& u = p_.upload;
    auto failure = [&](const QString& text) {
        enableButtonBar(p_.stationDisplay.buttons, true);
        p_.TimFTPTOT.stop();
        notice(HeatInd, QStringLiteral("FTP Error"), text, 10000);
    };
    if (u.FTPError) {
        u.FTPError = false;
        if (p_.XTFtp1.Busy())
            p_.XTFtp1.CloseConnection();
        failure(QStringLiteral("Ostrel has encountered an FTP upload problem"));
    }
    if (u.FTPConnectFailed) {
        u.FTPConnectFailed = false;
        if (p_.XTFtp1.Busy())
            p_.XTFtp1.CloseConnection();
        failure(QStringLiteral("Ostrel has encountered an FTP connection problem"));
    }
    if (u.GenFTPError) {
        if (p_.XTFtp1.Busy())
            p_.XTFtp1.QuitSession();
        failure(QStringLiteral("Ostrel has encountered a general FTP problem\r\n") + u.genFTPETxt);
    }
    resume();
    finishCycle();
}

// Steps 11 and 12: the local save and the end.
void FtpCycle::finishCycle()
{
    UploadState& u = p_.upload;
    setStep(QStringLiteral("saving locally"));
    if (!u.LocalWritten && p_.settings.internet.ftp.LocalSave)
        LocalSaveCopy(p_);
    endCycle(p_);
    u.FTPError = u.FTPConnectFailed = u.GenFTPError = false;
    finish(Outcome::Done);
}

// The next cycle is a timed one unless asked otherwise; abandoned, what the
// session paused stays with the program's end (or the watchdog's restart of
// the schedule).
void FtpCycle::ending(Outcome outcome)
{
    how_ = FtpStart::Timed;
    if (outcome == Outcome::Abandoned)
        paused_ = false;
}

FtpCycle& ftpCycle(PublishContext& p)
{
    if (!p.state.ftpCycle)
        p.state.ftpCycle = std::make_shared<FtpCycle>(p);
    return *p.state.ftpCycle;
}

}  // namespace publish

using publish::ftpCycle;

namespace {

// The hang-up asked for at a cycle's end, unless a mail or a weather-network
// upload still needs the line.
void hangUpWhenAsked(PublishContext& p)
{
    if (p.settings.internet.dialup.Hangup && !p.jobs.runs(LongJob::Mail) && !p.jobs.runs(LongJob::WeatherNet))
        p.connection.HangUpDialUp();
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
    if (!p.gotcomms || !p.run.fullystarted || p.jobs.anyRuns())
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
    p.TimComFail.start();
    p.stationDisplay.TimAlarm.start();
    p.upload.FTPCnt = 0;
    hangUpWhenAsked(p);
}

void FTPupload(PublishContext& p, FtpStart how)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    UploadState& u = p.upload;
    if (!p.run.fullystarted || p.settings.comms.fromnet || p.run.ProgramClosing)
        return;
    if (!p.settings.internet.mail.EMailToo && how != FtpStart::Forced && !ftp.LocalSave && !ftp.FTPen)
        return;
    if (ftpCycle(p).running())
        return;
    u.FTPError = u.FTPConnectFailed = u.GenFTPError = false;
    p.TimFTPTOT.stop();
    if (!publishingSourcesExist(platform::programFolder())) {
        raiseNotice(p.stationDisplay.windows, QStringLiteral("TxtWindChill"), QStringLiteral("Template error"),
                    QStringLiteral("Ostrel was unable to complete FTP Upload!\r\nThe template files are missing"),
                    QStringLiteral("!"), 5000);
        hangUpWhenAsked(p);
        logFtpFailure(p, QStringLiteral(" FTP Upload Failure. Missing template files."));
        return;
    }
    ftpCycle(p).upload(how);
}
