#pragma once
// The main window's tray procedures: the tray icon's set-up at load, and
// bringing the window back from the tray or the minimised state. (Giving the
// main window the focus is core/WindowActions.h: FocusMainWindow.)
#include "platform/TrayIcon.h"
#include "platform/WindowSystem.h"

#include <memory>

// What the tray procedures work on.
struct TrayContext {
    WindowSystem& windows;
    std::unique_ptr<platform::clsTrayIcon>& TrayIcon;
    bool& manrestored;  // the user brought the window back after start
};

// Creates the tray icon and configures it: tip text, owner window, icon,
// pop-up menu mnuHideNow, then the component's own values.
void setupTrayIcon(TrayContext& p);
// Brings the main window back from the tray (the user restored it:
// manrestored) or from the minimised state, and makes it visible.
void RestoreFromTray(TrayContext& p);
// The tray menu's Restore command.
void mnuRestore_Click(TrayContext& p);
