#pragma once
// The FTP debug window (frmFTPdebug): a running trace of the FTP sessions,
// the files sent and the server's replies, shown in its text box while the
// window is on show. The window is only ever hidden, so the text survives
// between showings.
#include "core/Controls.h"

struct FtpDebugWindowModel {
    TextBox Text1;
    int Text1SelStart = 0;  // the text cursor's position in Text1
};

// The text a session starts with, and what "Clear" leaves.
inline constexpr char kFtpDebugWaiting[] = "Waiting for next FTP upload ....\r\n";

// Text1 becomes the waiting line, the cursor at its end.
void resetFtpTrace(FtpDebugWindowModel& m);
// Appends text and moves the cursor to the end. The box keeps at most the
// last 64 KB of the trace (whole lines), as a text box of the desktop would.
void appendFtpTrace(FtpDebugWindowModel& m, const QString& text);
