#pragma once
// Web publishing's owner: the upload state, the FTP debug window's log, and
// the page and export runs' state (the UTC texts, the UI weather and APRS
// texts).
#include "publish/FtpDebugModel.h"
#include "publish/PublishState.h"
#include "publish/UploadState.h"

struct PublishOwner {
    UploadState upload;
    FtpDebugWindowModel ftpDebug;
    publish::PublishState state;
};
