/*
 * Shows dialogs without blocking and runs the caller's continuation once they are hidden.
 * openModalDialog disables the main window and may stop the watchdog, and wraps the continuation
 * so both are undone. openDialog then runs that continuation from the event loop via
 * afterThisEvent.
 */
#include "core/DialogWait.h"

#include "core/UtilityModules.h"

#include <QTimer>
#include <memory>

void afterThisEvent(DialogHost& h, std::function<void()> f)
{
    QTimer::singleShot(0, &h.context, std::move(f));
}

void openDialog(DialogHost& h, Form dialog, std::function<void()> then)
{
    h.windows.show(dialog);
    // A dialog still hidden after show gets no hide event, so its continuation runs here at once.
    if (!h.windows.isVisible(dialog)) {
        if (then)
            then();
        return;
    }
    // The event that hides the dialog (its Done) ends first.
    h.windows.whenHidden(dialog, [&h, then = std::move(then)] {
        if (then)
            afterThisEvent(h, then);
    });
}

void openModalDialog(DialogHost& h, Form dialog, bool pauseWatchdog, std::function<void()> then)
{
    h.windows.setMainEnabled(false);
    ModPlaySound::Click();
    if (pauseWatchdog)
        h.TimComFail.stop();
    openDialog(h, dialog, [&h, pauseWatchdog, then = std::move(then)] {
        h.windows.setMainEnabled(true);
        h.windows.focusMain();
        if (pauseWatchdog)
            h.TimComFail.start();
        if (then)
            then();
    });
}
