/*
 * Cancels an FTP session that has stopped answering: each TimFTPTOT tick adds to a count, and at
 * the limit it stops the component, runs the cycle's end, raises the notice, logs a line and stops
 * the timer.
 */
#include "publish/FtpTimeout.h"

#include "core/WindowActions.h"
#include "publish/FtpLog.h"
#include "publish/FtpUpload.h"
#include "publish/PublishContext.h"

void TimFTPTOT_Timer(PublishContext& p)
{
    UploadState& u = p.upload;
    ++u.tocount;
    u.FTPMinutes = ftpIntervalMinutes(p.settings.internet.ftp);
    // The limit is the FTP interval in minutes, capped at 4. An interval of 3 gives 3 ticks, and
    // 10 gives 4. An interval of 0 gives a limit of 0, so the first tick cancels.
    u.tolimit = u.FTPMinutes < 5 ? u.FTPMinutes : 4;
    if (u.tocount < u.tolimit)
        return;
    // The count is reset before the cancel, so a restarted timer counts from zero.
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
