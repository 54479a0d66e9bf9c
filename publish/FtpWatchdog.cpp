/*
 * Gives up a stuck FTP cycle once it has shown as busy on 33 calls in a row.
 */
#include "publish/FtpWatchdog.h"

#include "publish/FtpUpload.h"
#include "publish/PublishContext.h"

void ftpWatchdog(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    if (!ftp.FTPen && !ftp.LocalSave)
        return;
    UploadState& u = p.upload;
    publish::FtpCycle& cycle = publish::ftpCycle(p);
    const bool busy = p.live.lampLit[StatusLamp::Ftp] || cycle.running();
    u.chkFTPcount = busy ? u.chkFTPcount + 1 : 0;
    // Any idle call sets the count back to 0 on the line above. The test count × 10 > 320 first
    // holds at count 33.
    if (u.chkFTPcount * 10 > 320) {
        p.XTFtp1.CloseConnection();
        cycle.abandon();
        p.TimerFTP.stop();
        p.TimerFTP.start();  // its next tick a full interval later
        u.FTPError = false;
        u.FTPConnectFailed = false;
        u.GenFTPError = false;
        u.chkFTPcount = 0;
    }
}
