#pragma once
// The main window's tray procedures: the tray icon's set-up at load, and
// bringing the window back from the tray or the minimised state. (Giving the
// main window the focus is core/WindowActions.h: FocusMainWindow.)
struct UiContext;

// Creates the tray icon and configures it: tip text, owner window, icon,
// pop-up menu mnuHideNow, then the component's own values.
void setupTrayIcon(UiContext& p);
// Brings the main window back from the tray (the user restored it:
// manrestored) or from the minimised state, and makes it visible.
void RestoreFromTray(UiContext& p);
// The tray menu's Restore command.
void mnuRestore_Click(UiContext& p);
