#pragma once
// Dialogs shown as if modal while the program keeps running.
#include "core/RunState.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

// What such a wait needs: the windows, the jobs' busy flags (no sleep while an
// FTP upload runs) and the serial watchdog that some dialogs pause.
struct DialogHost {
    WindowSystem& windows;
    const ActivityFlags& busy;
    platform::Timer& TimComFail;
};

// Shows a dialog modeless and processes events until it is hidden again
// (sleeping 1 ms per pass, except while an FTP upload runs unless alwaysSleep).
void waitUntilHidden(DialogHost& h, Form dialog, bool alwaysSleep = false);

// Shows a dialog as if it were modal: the main window is disabled, the click
// sounds, the serial watchdog is paused on request, and when the dialog is
// hidden the main window is enabled and focused again.
void ShowDialogAndWait(DialogHost& h, Form dialog, bool pauseWatchdog, bool alwaysSleep = false);
