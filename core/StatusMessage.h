#pragma once
// The status-message window OstrelDisplay as the jobs reach it: a short-lived
// message that the upload, mail and LAN jobs show without blocking; TimDisplay
// closes it (unloads it) 3.9 s after it was shown. The window itself is
// ui/OstrelDisplay.
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

#include <QString>
#include <functional>

// What the window shows.
struct StatusWindowModel {
    QString Label1;  // the message
};

struct StatusWindow {
    WindowSystem& windows;
    StatusWindowModel& model;
    platform::Timer& TimDisplay;
};

// Shows a message: sets the label, shows the window modeless (no owner) and
// enables TimDisplay.
void showStatusMessage(StatusWindow& s, const QString& text);
// Runs then once the window is not on show: at once when it is not,
// otherwise when TimDisplay (or the user) has closed it, from inside that
// close. Continuations run in the order they were given; one that finds the
// window shown again (an earlier one showed its message) waits for the next
// close.
void whenStatusHidden(WindowSystem& w, std::function<void()> then);
// TimDisplay's tick: unloads the window when it is shown (emptying its
// label) and stops the timer in every case.
void TimDisplay_Timer(StatusWindow& s);
