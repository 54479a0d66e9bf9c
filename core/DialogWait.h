#pragma once
// Dialogs shown as if modal while the program keeps running.
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

// What such a wait needs: the windows, the FTP cycle's busy flag (no sleep
// while an upload runs) and the serial watchdog that some dialogs pause.
struct DialogHost {
    WindowSystem& windows;
    const bool& uloadftpbusy;
    platform::Timer& TimComFail;
};

// One pass of these waits: serves events, sleeping in the event loop until
// the next one. On a test's clock a pass sleeps 1 ms, except while an FTP
// upload runs unless alwaysSleep.
void dialogWaitPass(const bool& uloadftpbusy, bool alwaysSleep);

// Shows a dialog modeless and serves events until it is hidden again.
void waitUntilHidden(DialogHost& h, Form dialog, bool alwaysSleep = false);

// Shows a dialog as if it were modal: the main window is disabled, the click
// sounds, the serial watchdog is paused on request, and when the dialog is
// hidden the main window is enabled and focused again.
void ShowDialogAndWait(DialogHost& h, Form dialog, bool pauseWatchdog, bool alwaysSleep = false);
