#pragma once
// The main window's tray and focus procedures: the tray icon's set-up at
// load, bringing the window back from the tray or the minimised state, and
// giving it the keyboard focus when it can take it.
class Program;

// Creates the tray icon and configures it: tip text, owner window, icon,
// pop-up menu mnuHideNow, then the component's own values.
void setupTrayIcon(Program& p);
// Brings the main window back from the tray (the user restored it:
// manrestored) or from the minimised state, and makes it visible.
void RestoreFromTray(Program& p);
// Gives the main window the focus when it is visible, in normal state and
// enabled; otherwise does nothing.
void FocusMainWindow(Program& p);
