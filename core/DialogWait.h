#pragma once
#include "platform/WindowSystem.h"

class Program;

// Shows a dialog modeless and processes events until it is hidden again
// (sleeping 1 ms per pass, except while an FTP upload runs unless alwaysSleep).
void waitUntilHidden(Program& p, Form dialog, bool alwaysSleep = false);

// Shows a dialog as if it were modal while the program keeps running: the
// main window is disabled, the click sounds, the serial watchdog is paused on
// request, and when the dialog is hidden the main window is enabled and
// focused again.
void ShowDialogAndWait(Program& p, Form dialog, bool pauseWatchdog, bool alwaysSleep = false);

// A settings dialog that the output jobs depend on has been activated: the
// FTP, weather-network and export timers stop until the next block restarts them.
void stopOutputTimers(Program& p);
