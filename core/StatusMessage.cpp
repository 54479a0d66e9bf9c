#include "core/StatusMessage.h"

#include "platform/EventPump.h"

void showStatusMessage(StatusWindow& s, const QString& text)
{
    s.model.Label1 = text;
    s.windows.show(Form::OstrelDisplay);
    s.TimDisplay.start();
}

void waitWhileStatusShown(const WindowSystem& w)
{
    platform::waitUntil([&w] { return !w.isVisible(Form::OstrelDisplay); });
}

void TimDisplay_Timer(StatusWindow& s)
{
    if (s.windows.isVisible(Form::OstrelDisplay)) {
        s.model.Label1.clear();
        s.windows.unload(Form::OstrelDisplay);
    }
    s.TimDisplay.stop();
}
