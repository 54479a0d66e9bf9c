#pragma once
// Form frmFTPdebug.
// The FTP debug window: the running trace of the FTP sessions (the files
// sent and the server's replies) in a read-only text box, with "Clear",
// which starts the trace again from the waiting line, and "Close", which
// hides the window. It is only ever hidden, so the trace survives between
// showings.
#include "platform/WindowSystem.h"
#include "publish/FtpDebugModel.h"

class QWidget;

// What the FTP debug window works on: its trace.
struct FtpDebugContext {
    WindowSystem& windows;
    FtpDebugWindowModel& ftpDebug;
};

// "Clear": the trace becomes the waiting line.
void frmFTPdebug_Command2_Click(FtpDebugContext& p);
// "Close": the window is hidden.
void frmFTPdebug_Command1_Click(FtpDebugContext& p);

QWidget* newFrmFTPdebug(FtpDebugContext& p);
