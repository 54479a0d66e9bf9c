/*
 * Turns the FTP component's events into the upload flags the session polls, and into log output.
 * Connection results set cnxFTPok or FTPConnectFailed, errors set FTPError, and TransferDone
 * copies its success flag into FTPTransferComplete. Failures stop the time-out TimFTPTOT and are
 * written through logFtpFailure. Replies and notices reach the debug window only while it is
 * visible, and the reply log only while LogFTPResponses is set.
 */
#include "publish/FtpEvents.h"

#include "core/ProgramLog.h"
#include "platform/CodePage.h"
#include "publish/FtpLog.h"
#include "publish/PublishContext.h"

QString connectResultText(int code)
{
    switch (code) {
    case platform::XTFtp::LoginRefused: return QStringLiteral("Login Refused");
    case platform::XTFtp::UnknownHost: return QStringLiteral("Unknown Host");
    case platform::XTFtp::NoReply: return QStringLiteral("No Reply");
    case platform::XTFtp::ConnectRejected: return QStringLiteral("Connect Rejected");
    case platform::XTFtp::TimedOut: return QStringLiteral("Timed out");
    case platform::XTFtp::UnexpectedAnswer: return QStringLiteral("Unexpected Answer");
    // Codes without a name come back as digits, and that includes Connected.
    default: return QString::number(code);
    }
}

void XTFtp1_ConnectResult(PublishContext& p, int code)
{
    UploadState& u = p.upload;
    // Once a failure is recorded for this session, later results are ignored, a Connected one
    // included, so only the first failure is logged.
    if (u.FTPConnectFailed)
        return;
    u.FTPcnxcode = connectResultText(code);
    if (code == platform::XTFtp::Connected) {
        u.FTPConnectFailed = false;
        u.cnxFTPok = true;
        return;
    }
    u.FTPConnectFailed = true;
    // The failure already ends the wait, so the time-out stops here.
    p.TimFTPTOT.stop();
    // The code's text, then the reason the component gave (a certificate
    // that cannot be verified, the server's refusal...).
    const QString why = p.XTFtp1.LastError();
    logFtpFailure(p, QStringLiteral(" Unable to make a connection to the remote FTP server: ") + u.FTPcnxcode
                         + (why.isEmpty() ? QString() : QStringLiteral(": ") + logText(why)));
}

void XTFtp1_Error(PublishContext& p, int number, const QString& message)
{
    if (p.upload.FTPError)
        return;
    p.upload.FTPError = true;
    p.TimFTPTOT.stop();
    logFtpFailure(p, QStringLiteral(" FTP ") + logText(message));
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
        appendReplyLog(replyLogLine(number, text1, text2));
}

void XTFtp1_Notice(PublishContext& p, const QString& text)
{
    appendProgramLog(p.station.clock.dtvar, QStringLiteral(" FTP: ") + logText(text));
    if (p.stationDisplay.windows.isVisible(Form::frmFTPdebug))
        appendFtpTrace(p.ftpDebug, text + QStringLiteral("\r\n"));
    if (p.settings.internet.ftp.LogFTPResponses)
        appendReplyLog(platform::toCodePage(text) + "\r\n");
}
