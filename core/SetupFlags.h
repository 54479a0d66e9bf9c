#pragma once
// What the settings dialogs leave for the subsystems below them: the Units
// dialog's change flags (read by the day records and the internet settings
// load) and the lock that a changeover or a mail puts on a visible settings
// dialog. The dialogs themselves live in setup/ and netservices/.
#include <QString>

struct UnitsChangeFlags {
    bool ChangesMade = false;   // units or the changeover mode changed (graph reset, log mark)
    bool UnitsChanged = false;  // the Units dialog's Done ran: the day files are reloaded
    bool cochanged = false;     // the changeover mode changed (mail times cleared)
};

// A settings dialog's caption and enabled state: "Temporarily Locked" and
// disabled while a changeover or a mail runs, else its own caption.
struct DialogLock {
    QString Caption;
    bool Enabled = true;
};

struct SettingsDialogLocks {
    DialogLock comms{QStringLiteral("Ostrel Setup")};               // Form2
    DialogLock units{QStringLiteral("Ostrel Units Setup")};         // frmSetupUnits
    DialogLock internet{QStringLiteral("Ostrel FTP / Email Setup")}; // OstrelFTPSetup
};
