#include "ui/TrayAndFocus.h"

#include "ui/UiContext.h"

void setupTrayIcon(UiContext& p)
{
    p.TrayIcon = std::make_unique<platform::clsTrayIcon>();
    p.TrayIcon->setTipText(QStringLiteral("Ostrel version 2.02"));
    // Owner window, icon and the pop-up menu mnuHideNow come from the desktop.
    p.windows.attachTray(*p.TrayIcon);
    p.TrayIcon->setOptions(2, true, 1);
}

void RestoreFromTray(UiContext& p)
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

void mnuRestore_Click(UiContext& p)
{
    p.windows.restoreFromTray();
}
