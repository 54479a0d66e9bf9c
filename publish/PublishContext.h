#pragma once
// What web publishing works on: its own state (the page and export runs'
// state, the upload state), the FTP component and its debug window, the FTP
// lamp of the main window, the timers of the FTP schedule, the readings,
// day records and graph values its tags and files read, and the settings and
// flags it reads. app/ builds one and hands it to every publishing routine.
#include "core/RunState.h"
#include "core/Settings.h"
#include "graphs/GraphState.h"
#include "platform/Timer.h"
#include "publish/FtpComponent.h"
#include "publish/FtpDebugModel.h"
#include "publish/PublishState.h"
#include "publish/UploadState.h"
#include "records/DayState.h"
#include "station/StationContext.h"

struct PublishContext {
    StationContext& station;  // the readings, clock, sensor checks and additional boxes
    const ProgramSettings& settings;
    RunState& run;
    ActivityFlags& busy;
    UploadState& upload;
    publish::PublishState& state;
    const DayExtremes& ext;
    const SunTimes& sun;
    const RainAccounting& rain;
    const GraphState& graph;  // the gust of the last hour, the rain since midnight
    FtpComponent& XTFtp1;
    FtpDebugWindowModel& ftpDebug;
    MainWindowLive& live;  // the FTP lamp (Picture2 item 0)
    platform::Timer& TimerFTP;
    platform::Timer& TimFTPTOT;
};
