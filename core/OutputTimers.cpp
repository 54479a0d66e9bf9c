/*
 * Stops and restarts the three output timers around the settings dialogs. TimerFTP is touched only
 * while FTP upload or local save is on, and timWU only while a weather network is active. TimUI is
 * always stopped and started.
 */
#include "core/OutputTimers.h"

namespace {

bool ftpOrLocalSave(const InternetSettings& net)
{
    return net.ftp.FTPen || net.ftp.LocalSave;
}

bool weatherNetworks(const InternetSettings& net)
{
    const WeatherNetSettings& w = net.weathernet;
    return w.WUactive || w.HWactive || w.APRSactive;
}

}  // namespace

void stopOutputTimers(const InternetSettings& net, OutputTimers& t)
{
    if (ftpOrLocalSave(net))
        t.TimerFTP.stop();
    if (weatherNetworks(net))
        t.timWU.stop();
    t.TimUI.stop();
}

void startOutputTimers(const WindowSystem& w, const InternetSettings& net, OutputTimers& t)
{
    // While any of the three dialogs is still visible, every timer stays stopped.
    if (w.isVisible(Form::Form2) || w.isVisible(Form::OstrelFTPSetup) || w.isVisible(Form::frmSetupUnits))
        return;
    if (ftpOrLocalSave(net))
        t.TimerFTP.start();
    if (weatherNetworks(net))
        t.timWU.start();
    t.TimUI.start();
}
