#pragma once
// What web publishing works on: its own state (the page and export runs'
// state, the upload state), the FTP component and its debug window, the FTP
// lamp of the main window, the timers of the FTP schedule, the status-message
// window, the connection test, the readings, day records and graph values its
// tags and files read, and the settings, flags and rules it reads. app/ builds one
// and hands it to every publishing routine.
#include "core/Job.h"
#include "core/JobRules.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/StatusMessage.h"
#include "graphs/GraphState.h"
#include "platform/Timer.h"
#include "platform/XTFtp.h"
#include "publish/FtpDebugModel.h"
#include "publish/PublishState.h"
#include "publish/UploadState.h"
#include "records/DayState.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"

#include <functional>

// What the FTP cycle asks of the connection before it connects: dial-up,
// hang-up and the reachability test belong to the internet jobs above this
// folder; app/ fills the calls.
struct FtpConnection {
    std::function<bool()> IsConnected;    // the system reports a connection
    std::function<void()> DialUp;
    std::function<void()> HangUpDialUp;   // acts only when this program dialled
    // The reachability test (a job: Done when the test page came back).
    Job* reachability = nullptr;
};

struct PublishContext {
    StationDecoding& station;            // the readings, clock and sensor checks
    StationDisplaySink& stationDisplay;  // the windows, the buttons, the alarm timer
    platform::Timer& TimComFail;         // the serial watchdog, held while the upload runs
    const bool& gotcomms;                // the link's mark: a block has reached the block decoder
    const ProgramSettings& settings;
    const RunState& run;
    JobRules& jobs;  // the rules between the long jobs, the others' state
    UploadState& upload;
    publish::PublishState& state;
    const DayExtremes& ext;
    const SunTimes& sun;
    const RainAccounting& rain;
    const GraphState& graph;  // the gust of the last hour, the rain since midnight
    platform::XTFtp& XTFtp1;
    FtpDebugWindowModel& ftpDebug;
    MainWindowLive& live;  // the FTP lamp
    platform::Timer& TimerFTP;
    platform::Timer& TimFTPTOT;
    StatusWindow& statusMessage;  // StatusMessageWindow
    FtpConnection& connection;
};
