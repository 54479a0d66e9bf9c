#pragma once
// Form frmFTPdebug.
// The FTP debug window: the running trace of the FTP sessions (the files
// sent and the server's replies) in a read-only text box, with "Clear",
// which starts the trace again from the waiting line, and "Close", which
// hides the window. It is only ever hidden, so the trace survives between
// showings.
struct UiContext;
class QWidget;

// "Clear": the trace becomes the waiting line.
void frmFTPdebug_Command2_Click(UiContext& p);
// "Close": the window is hidden.
void frmFTPdebug_Command1_Click(UiContext& p);

QWidget* newFrmFTPdebug(UiContext& p);
