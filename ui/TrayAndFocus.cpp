/*
 * Creates the tray icon and brings the main window back. RestoreFromTray undoes three hidden
 * states in turn: in the tray, minimised and not shown. It sets manrestored only when the icon
 * held the window. The menu's Restore goes through the window system.
 */
#include "ui/TrayAndFocus.h"


void setupTrayIcon(TrayContext& p)
{
    p.TrayIcon = std::make_unique<platform::clsTrayIcon>();
    p.TrayIcon->setTipText(QStringLiteral("Ostrel version 2.02"));
    // Owner window, icon and the pop-up menu mnuHideNow come from the desktop.
    p.windows.attachTray(*p.TrayIcon);
    p.TrayIcon->setOptions(2, true, 1);
}

void RestoreFromTray(TrayContext& p)
{
    WindowSystem& w = p.windows;
    if (p.TrayIcon && p.TrayIcon->IsInTray()) {
        p.manrestored = true;
        p.TrayIcon->RestoreWindow();
    }
    if (w.mainState() == WindowState::Minimized)
        w.setMainState(WindowState::Normal);
    if (!w.isVisible(Form::Form1))
        w.show(Form::Form1);
}

void mnuRestore_Click(TrayContext& p)
{
    p.windows.restoreFromTray();
}
