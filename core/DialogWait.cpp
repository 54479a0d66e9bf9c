#include "core/DialogWait.h"

#include "core/UtilityModules.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QCoreApplication>

void waitUntilHidden(DialogHost& h, Form dialog, bool alwaysSleep)
{
    h.windows.show(dialog);
    while (h.windows.isVisible(dialog)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (alwaysSleep || !h.busy.uloadftpbusy)
            platform::clock().sleep(1);
    }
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
