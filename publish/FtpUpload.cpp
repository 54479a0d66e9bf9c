#include "publish/FtpUpload.h"

#include "core/NumberText.h"
#include "publish/PublishContext.h"
#include "publish/PublishJobs.h"

void TimerFTP_Timer(PublishContext& p)
{
    if (p.settings.comms.fromnet)
        return;
    const ActivityFlags& b = p.busy;
    if (!p.run.gotcomms || !p.run.fullystarted || b.changebusy || b.uloadftpbusy || b.emailbusy || b.wubusy)
        return;
    UploadState& u = p.upload;
    if (u.FTPCnt >= 3 && !u.doneftp) {
        u.FTPCnt = 0;
        FTPupload(p);
        u.doneftp = true;
        return;
    }
    ++u.FTPCnt;
    const FtpSettings& ftp = p.settings.internet.ftp;
    u.FTPMinutes = int(num::val(ftp.FTPHours)) * 60 + int(num::val(ftp.FTPMins));
    if (u.FTPCnt >= 6 * u.FTPMinutes) {
        u.FTPCnt = 1;
        FTPupload(p);
    }
}

void FTPupload(PublishContext& p)
{
    const FtpSettings& ftp = p.settings.internet.ftp;
    ActivityFlags& b = p.busy;
    if (!p.run.fullystarted || p.settings.comms.fromnet || p.run.ProgramClosing)
        return;
    if (!p.settings.internet.mail.EMailToo && !b.ForceUpload && !ftp.LocalSave && !ftp.FTPen)
        return;
    if (b.uloadftpbusy || b.WritingLocally)
        return;
    if (b.changebusy || b.emailbusy) {
        b.revisitftp = true;
        return;
    }
    b.uloadftpbusy = true;
    generatePages(p);
    b.uloadftpbusy = false;
    p.upload.FTPCnt = 0;
}
