/*
 * Posts a message in the status window and starts its close timer, defers work until that window
 * is closed, and closes the window on the timer's tick.
 */
#include "core/StatusMessage.h"

void showStatusMessage(StatusWindow& s, const QString& text)
{
    s.model.Label1 = text;
    s.windows.show(Form::OstrelDisplay);
    s.TimDisplay.start();
}

void whenStatusHidden(WindowSystem& w, std::function<void()> then)
{
    if (!w.isVisible(Form::OstrelDisplay)) {
        if (then)
            then();
        return;
    }
    // The lambda holds w by reference, so the window system must outlive the pending close.
    w.whenHidden(Form::OstrelDisplay, [&w, then = std::move(then)] { whenStatusHidden(w, then); });
}

void TimDisplay_Timer(StatusWindow& s)
{
    // Stopped first: the window's close may show the next message.
    s.TimDisplay.stop();
    if (s.windows.isVisible(Form::OstrelDisplay)) {
        s.model.Label1.clear();
        s.windows.unload(Form::OstrelDisplay);
    }
}
