#pragma once
// Web publishing's owner: the upload state, the FTP cycle's job state, the FTP debug window's log, and
// the page and export runs' state (the UTC texts, the UI weather and APRS
// texts).
#include "publish/FtpDebugModel.h"
#include "publish/FtpJob.h"
#include "publish/PublishState.h"
#include "publish/UploadState.h"

struct PublishOwner {
    UploadState upload;
    FtpJobState ftpJob;  // the FTP cycle's busy flag, and the mail sender's mark
    FtpDebugWindowModel ftpDebug;
    publish::PublishState state;
};
