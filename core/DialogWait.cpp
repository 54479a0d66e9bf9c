#include "core/DialogWait.h"

#include "core/UtilityModules.h"
#include "platform/EventPump.h"

void dialogWaitPass(const bool& uloadftpbusy, bool alwaysSleep)
{
    if (alwaysSleep || !uloadftpbusy)
        platform::waitForEvents(platform::EventConditionWaitMs);
    else
        platform::serveEvents(platform::EventConditionWaitMs);
}

void waitUntilHidden(DialogHost& h, Form dialog, bool alwaysSleep)
{
    h.windows.show(dialog);
    while (h.windows.isVisible(dialog))
        dialogWaitPass(h.uloadftpbusy, alwaysSleep);
}

void ShowDialogAndWait(DialogHost& h, Form dialog, bool pauseWatchdog, bool alwaysSleep)
{
    h.windows.setMainEnabled(false);
    ModPlaySound::Click();
    if (pauseWatchdog)
        h.TimComFail.stop();
    waitUntilHidden(h, dialog, alwaysSleep);
    h.windows.setMainEnabled(true);
    h.windows.focusMain();
    if (pauseWatchdog)
        h.TimComFail.start();
}
