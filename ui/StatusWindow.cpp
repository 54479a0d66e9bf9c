/*
 * Shows a short message window without blocking and lets the TimDisplay timer close it; a caller
 * that must wait for the message to go calls waitWhileStatusShown, which keeps yielding until
 * then.
 */
#include "ui/StatusWindow.h"

#include "app/Program.h"
#include "platform/EventPump.h"

void showStatusMessage(Program& p, const QString& text)
{
    p.statusWindow.Label1 = text;
    p.windows().show(Form::OstrelDisplay);
    p.TimDisplay.start();
}

void waitWhileStatusShown(Program& p)
{
    platform::yieldUntil([&p] { return !p.windows().isVisible(Form::OstrelDisplay); });
}

void TimDisplay_Timer(Program& p)
{
    if (p.windows().isVisible(Form::OstrelDisplay)) {
        p.statusWindow.Label1.clear();
        p.windows().unload(Form::OstrelDisplay);
    }
    p.TimDisplay.stop();
}
