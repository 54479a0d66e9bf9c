#pragma once
// Web publishing's owner: the upload state, the FTP debug window's log, and
// the page and export runs' state (the UTC texts, the UI weather and APRS
// texts).
#include "platform/Timer.h"
#include "platform/XTFtp.h"
#include "publish/FtpDebugModel.h"
#include "publish/PublishContext.h"
#include "publish/PublishState.h"
#include "publish/UploadState.h"

struct PublishOwner {
    UploadState upload;
    FtpDebugWindowModel ftpDebug;
    publish::PublishState state;

    // The main window's timers of the uploads and the UI weather file, and
    // the FTP component.
    platform::Timer TimerFTP;   // the FTP cycle
    platform::Timer TimUI;      // the UI weather file
    platform::Timer TimFTPTOT;  // the FTP cycle's time-out
    platform::XTFtp XTFtp1;
    FtpConnection ftpConnection;  // the FTP cycle's calls of the connection (app/FtpWiring.cpp)
};
