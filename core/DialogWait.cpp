#include "core/DialogWait.h"

#include "core/UtilityModules.h"
#include "platform/EventPump.h"

namespace {
// Only events hide a dialog or end a job: this is a safety net.
constexpr int DialogWaitMs = 1000;
}  // namespace

void dialogWaitPass(const ActivityFlags& busy, bool alwaysSleep)
{
    if (alwaysSleep || !busy.uloadftpbusy)
        platform::waitForEvents(DialogWaitMs);
    else
        platform::serveEvents(DialogWaitMs);
}

void waitUntilHidden(DialogHost& h, Form dialog, bool alwaysSleep)
{
    h.windows.show(dialog);
    while (h.windows.isVisible(dialog))
        dialogWaitPass(h.busy, alwaysSleep);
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
