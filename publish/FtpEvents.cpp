#include "publish/FtpEvents.h"

#include "core/ProgramLog.h"
#include "core/WindowActions.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "publish/FileText.h"
#include "publish/FtpUpload.h"
#include "publish/PublishContext.h"

namespace {

constexpr int kZone = 14;

// The column (from 0) where the next print zone starts after column col.
int nextZone(int col)
{
    return (col / kZone + 1) * kZone;
}

}  // namespace

void showFtpFailure(PublishContext& p, const QString& message)
{
    standJobFailure(p.stationDisplay.windows, job::Ftp, p.station.clock.dtvar, message);
    if (p.stationDisplay.windows.isVisible(Form::frmFTPdebug))
        appendFtpTrace(p.ftpDebug, message.trimmed() + QStringLiteral("\r\n"));
}

void logFtpFailure(PublishContext& p, const QString& message)
{
    appendProgramLog(p.station.clock.dtvar, message);
    showFtpFailure(p, message);
}

QString connectResultText(int code)
{
    switch (code) {
    case platform::XTFtp::LoginRefused: return QStringLiteral("Login Refused");
    case platform::XTFtp::UnknownHost: return QStringLiteral("Unknown Host");
    case platform::XTFtp::NoReply: return QStringLiteral("No Reply");
    case platform::XTFtp::ConnectRejected: return QStringLiteral("Connect Rejected");
    case platform::XTFtp::TimedOut: return QStringLiteral("Timed out");
    case platform::XTFtp::UnexpectedAnswer: return QStringLiteral("Unexpected Answer");
    default: return QString::number(code);
    }
}

QByteArray replyLogLine(int number, const QString& text1, const QString& text2)
{
    // A number prints with a blank in place of a plus sign and one after it.
    QByteArray line = (number < 0 ? QByteArray::number(number) : ' ' + QByteArray::number(number)) + ' ';
    for (const QString& text : {text1, text2}) {
        line = line.leftJustified(nextZone(int(line.size())), ' ');
        publish::appendFileText(line, text);
    }
    return line + "\r\n";
}

void XTFtp1_ConnectResult(PublishContext& p, int code)
{
    UploadState& u = p.upload;
    if (u.FTPConnectFailed)
        return;
    u.FTPcnxcode = connectResultText(code);
    if (code == platform::XTFtp::Connected) {
        u.FTPConnectFailed = false;
        u.cnxFTPok = true;
        return;
    }
    u.FTPConnectFailed = true;
    p.TimFTPTOT.stop();
    logFtpFailure(p, QStringLiteral(" Unable to make a connection to the remote FTP server: ") + u.FTPcnxcode);
}

void XTFtp1_Error(PublishContext& p, int number, const QString& message)
{
    if (p.upload.FTPError)
        return;
    p.upload.FTPError = true;
    p.TimFTPTOT.stop();
    logFtpFailure(p, QStringLiteral(" FTP ") + message);
}

void XTFtp1_TransferDone(PublishContext& p, bool success)
{
    p.upload.FTPTransferComplete = success;
}

void XTFtp1_Reply(PublishContext& p, int number, const QString& text1, const QString& text2)
{
    if (p.stationDisplay.windows.isVisible(Form::frmFTPdebug))
        appendFtpTrace(p.ftpDebug, text1 + QStringLiteral("\r\n") + text2 + QStringLiteral("\r\n"));
    if (p.settings.internet.ftp.LogFTPResponses)
        platform::appendToFile(platform::programFile(QString::fromLatin1(kFtpReplyLog)),
                               replyLogLine(number, text1, text2));
}

void TimFTPTOT_Timer(PublishContext& p)
{
    UploadState& u = p.upload;
    ++u.tocount;
    u.FTPMinutes = ftpIntervalMinutes(p.settings.internet.ftp);
    u.tolimit = u.FTPMinutes < 5 ? u.FTPMinutes : 4;
    if (u.tocount < u.tolimit)
        return;
    u.tocount = 0;
    p.XTFtp1.AbortCommand();
    p.XTFtp1.CloseConnection();
    endCycle(p);
    u.FTPError = false;
    u.FTPConnectFailed = false;
    u.FTPstuck = true;
    raiseNotice(p.stationDisplay.windows, QStringLiteral("TxtWindChill"), QStringLiteral("FTP upload failure"),
                QStringLiteral(" FTP has not responded for more than 45 seconds\r\nand the upload has been cancelled."),
                QStringLiteral("!"), 5000, 100);
    logFtpFailure(p, QStringLiteral(" FTP routine has timed out and the upload has been cancelled"));
    p.TimFTPTOT.stop();
}
