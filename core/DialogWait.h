#pragma once
// Dialogs shown as if modal while the program keeps running: a dialog is
// opened and the work after it continues once it has been hidden again, from
// the event loop; nothing waits for it.
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

#include <QObject>
#include <functional>

// What such a dialog needs: the windows and the serial watchdog that some
// dialogs pause. The continuations of the dialogs shown run in the host's
// context: they go with it.
struct DialogHost {
    WindowSystem& windows;
    platform::Timer& TimComFail;
    QObject context{};
};

// Shows a dialog modeless; then runs once the dialog has been hidden (after
// the event that hid it, or at once when the dialog was hidden as it was
// shown).
void openDialog(DialogHost& h, Form dialog, std::function<void()> then);

// Shows a dialog as if it were modal: the main window is disabled, the click
// sounds, the serial watchdog is paused on request; when the dialog is hidden
// the main window is enabled and focused again, the watchdog runs again and
// then runs. A dialog that its own work sets aside for a while
// (WindowSystem::setAside) is not closed by that: the main window stays
// disabled until the dialog, shown again, is hidden by its own way out.
void openModalDialog(DialogHost& h, Form dialog, bool pauseWatchdog, std::function<void()> then = {});

// Runs f from the event loop, in the host's context.
void afterThisEvent(DialogHost& h, std::function<void()> f);
