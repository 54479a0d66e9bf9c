#include "publish/FtpWatchdog.h"

#include "publish/PublishContext.h"

void ftpWatchdog(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    if (!ftp.FTPen && !ftp.LocalSave)
        return;
    UploadState& u = p.upload;
    const bool busy = p.live.lampLit[StatusLamp::Ftp] || p.busy.uloadftpbusy;
    u.chkFTPcount = busy ? u.chkFTPcount + 1 : 0;
    if (u.chkFTPcount * 10 > 320) {
        p.XTFtp1.CloseConnection();
        p.busy.uloadftpbusy = false;
        p.TimerFTP.stop();
        p.TimerFTP.start();  // its next tick a full interval later
        u.FTPError = false;
        u.FTPConnectFailed = false;
        u.GenFTPError = false;
        u.chkFTPcount = 0;
    }
}
