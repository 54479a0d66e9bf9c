#pragma once
// The status-message window OstrelDisplay: a short-lived message that the
// upload, mail and LAN jobs show without blocking; TimDisplay closes it
// (unloads it) 3.9 s after it was shown.

#include <QString>

class Program;

// What the window shows.
struct StatusWindowModel {
    QString Label1;  // the message
};

// Shows a message: sets the label, shows the window modeless (no owner) and
// enables TimDisplay.
void showStatusMessage(Program& p, const QString& text);
// Yields while the window is on show (until TimDisplay has closed it).
void waitWhileStatusShown(Program& p);
// TimDisplay's tick: unloads the window when it is shown (emptying its
// label) and stops the timer in every case.
void TimDisplay_Timer(Program& p);
