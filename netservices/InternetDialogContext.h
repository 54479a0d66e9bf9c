#pragma once
// What the internet settings dialog works on: the live settings its controls
// hold, its own state, the main window's credential copies that "Done"
// refreshes, the settings file, the flags and timers its rules touch, the
// jobs its force buttons start and the rules between the long jobs. app/ builds one and hands it to the dialog's
// routines and its window.
#include "core/IniFile.h"
#include "core/JobRules.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/SetupFlags.h"
#include "core/Settings.h"
#include "netservices/InternetDialogState.h"
#include "netservices/UploadCredentials.h"
#include "platform/WindowSystem.h"
#include "publish/UploadState.h"

#include <functional>

// The jobs behind the dialog's action buttons, filled by app/. A force
// button whose job is not there stays disabled.
struct InternetDialogJobs {
    std::function<void()> cmdFTP_Click;     // "Force FTP Now"
    std::function<void()> cmdMail_Click;    // "Force Email Now"
    std::function<void()> cmdUpload_Click;  // "Force Upload Now"
    // "Hangup Now": the FTP component ends its session.
    std::function<void()> quitFtp;
};

struct InternetDialogContext {
    ProgramSettings& settings;  // internet: the dialog's controls; comms, location, changeover read
    InternetDialogState& dialog;
    netservices::UploadCredentials& creds;
    const clsIniFile& IniFile;
    const RunState& run;  // fullystarted
    const JobRules& jobRules;  // a force button's job runs
    UploadState& upload;  // doneftp
    const DialogLock& lock;
    WindowSystem& windows;
    OutputTimers outputTimers;
    InternetDialogJobs& jobs;
};
