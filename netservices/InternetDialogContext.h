#pragma once
// What the internet settings dialog works on: the live settings its controls
// hold, its own state, the main window's credential copies that "Done"
// refreshes, the settings file, the flags and timers its rules touch, and the
// jobs its force buttons start. app/ builds one and hands it to the dialog's
// routines and its window.
#include "core/IniFile.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/SetupFlags.h"
#include "core/Settings.h"
#include "netservices/InternetDialogState.h"
#include "netservices/NetJobs.h"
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
    ForceFlags busy;
    UploadState& upload;  // doneftp
    const DialogLock& lock;
    WindowSystem& windows;
    OutputTimers outputTimers;
    InternetDialogJobs& jobs;
};
