/*
 * Locks and unlocks the three settings dialogs through one table that ties each dialog's lock
 * member to its form and normal caption, so both walks cover the same dialogs in the same order.
 */
#include "core/DialogLocks.h"

namespace {

const QString Locked = QStringLiteral("Temporarily Locked");

struct Entry {
    DialogLock SettingsDialogLocks::*lock;
    Form form;
    const char* caption;
};

const Entry Dialogs[] = {
    {&SettingsDialogLocks::comms, Form::Form2, "Ostrel Setup"},
    {&SettingsDialogLocks::internet, Form::OstrelFTPSetup, "Ostrel FTP / Email Setup"},
    {&SettingsDialogLocks::units, Form::frmSetupUnits, "Ostrel Units Setup"},
};

}  // namespace

void lockVisibleSettingsDialogs(SettingsDialogLocks& locks, const WindowSystem& w)
{
    for (const Entry& d : Dialogs) {
        if (!w.isVisible(d.form))
            continue;
        DialogLock& l = locks.*d.lock;
        l.Caption = Locked;
        l.Enabled = false;
    }
}

void unlockSettingsDialogs(SettingsDialogLocks& locks)
{
    for (const Entry& d : Dialogs) {
        DialogLock& l = locks.*d.lock;
        // An enabled dialog keeps its caption, so a second unlock changes nothing.
        if (l.Enabled)
            continue;
        l.Caption = QString::fromLatin1(d.caption);
        l.Enabled = true;
    }
}
