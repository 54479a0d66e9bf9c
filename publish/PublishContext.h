#pragma once
// What web publishing works on: its upload state, the FTP component and its
// debug window, the FTP lamp of the main window, the timers of the FTP
// schedule, and the settings and flags it reads. app/ builds one and hands it
// to every publishing routine.
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/Timer.h"
#include "publish/FtpComponent.h"
#include "publish/FtpDebugModel.h"
#include "publish/UploadState.h"
#include "station/StationDisplay.h"

struct PublishContext {
    const ProgramSettings& settings;
    RunState& run;
    ActivityFlags& busy;
    UploadState& upload;
    FtpComponent& XTFtp1;
    FtpDebugWindowModel& ftpDebug;
    MainWindowLive& live;  // the FTP lamp (Picture2 item 0)
    platform::Timer& TimerFTP;
    platform::Timer& TimFTPTOT;
};
