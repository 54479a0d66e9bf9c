#pragma once
// The lock a changeover or a mail job puts on the settings dialogs that are
// open ("Temporarily Locked", disabled), and its release at the end of the
// block (each dialog gets its own caption back and is enabled).
#include "core/SetupFlags.h"
#include "platform/WindowSystem.h"

// Form2, OstrelFTPSetup and frmSetupUnits, in this order, when visible; a
// hidden dialog is left alone.
void lockVisibleSettingsDialogs(SettingsDialogLocks& locks, const WindowSystem& w);
// Every disabled dialog: its normal caption again, enabled.
void unlockSettingsDialogs(SettingsDialogLocks& locks);
