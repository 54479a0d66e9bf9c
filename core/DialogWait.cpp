#include "core/DialogWait.h"

#include "app/Program.h"
#include "core/UtilityModules.h"
#include "platform/Clock.h"
#include "platform/Services.h"

#include <QCoreApplication>

void waitUntilHidden(Program& p, Form dialog, bool alwaysSleep)
{
    p.windows().show(dialog);
    while (p.windows().isVisible(dialog)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (alwaysSleep || !p.busy.uloadftpbusy)
            platform::clock().sleep(1);
    }
}

void ShowDialogAndWait(Program& p, Form dialog, bool pauseWatchdog, bool alwaysSleep)
{
    p.windows().setMainEnabled(false);
    ModPlaySound::Click();
    if (pauseWatchdog)
        p.TimComFail.stop();
    waitUntilHidden(p, dialog, alwaysSleep);
    p.windows().setMainEnabled(true);
    p.windows().focusMain();
    if (pauseWatchdog)
        p.TimComFail.start();
}

void stopOutputTimers(Program& p)
{
    const InternetSettings& net = p.settings.internet;
    if (net.ftp.FTPen || net.ftp.LocalSave)
        p.TimerFTP.stop();
    if (net.weathernet.WUactive || net.weathernet.HWactive || net.weathernet.APRSactive)
        p.timWU.stop();
    p.TimUI.stop();
}
