#include "station/ProcessBlock.h"

#include "app/Program.h"
#include "graphs/Graphs.h"
#include "lan/NetSockets.h"
#include "netservices/MailJobs.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Services.h"
#include "records/DayRecords.h"
#include "station/LinkWatchdog.h"
#include "ui/Notices.h"
#include "ui/TrayAndFocus.h"

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("Ostrel 2.02 - WM-918 Weather Monitoring");

bool lanClient(const Program& p)
{
    return p.settings.comms.fromnet;
}

bool ftpOrLocalSave(const Program& p)
{
    return p.settings.internet.ftp.FTPen || p.settings.internet.ftp.LocalSave;
}

// More than 30 minutes between the station's clock and the computer's, from
// the second block on (not on a LAN client, whose clock is the server's).
void checkStationClock(Program& p)
{
    if (!p.run.fullystarted || lanClient(p) || !p.clock.dtvar.isValid())
        return;
    const qint64 ahead = minutesBetween(platform::clock().now(), p.clock.dtvar);
    if (ahead > 30 || ahead < -30)
        raiseNotice(p, QStringLiteral("TxtWindChill"), QStringLiteral("Clock Error"),
                    QStringLiteral("Your computer clock and the weather station clock are are more than 30 "
                                   "minutes different. You should adjust which ever one is incorrectly set."),
                    QStringLiteral("!"), 5000);
}

// Every 30th block: today's extremes and the graph data are saved and the
// alarm state cleared; not while a LAN client's request is served (the save
// then comes with the first block after it).
void periodicSave(Program& p)
{
    if (p.run.DataSave < 32767)  // a 16-bit count: it stops at its top
        ++p.run.DataSave;
    if (!p.lan.HandlingIPData && p.run.DataSave >= 30) {
        ++p.run.ResetMailSend;
        p.run.DataSave = 0;
        SaveExtremes(p);
        p.alarm.AlarmCondition = false;
        p.alarm.AlarmReason.clear();
        SaveGraphData(p);
    }
    // After every 7th save a standing alarm may be mailed again.
    if (p.run.ResetMailSend > 6) {
        p.run.ResetMailSend = 0;
        p.alarm.AlarmMailSent = false;
    }
}

// The output timers, unless a setup dialog is open; running ones keep running.
void startOutputTimers(Program& p)
{
    WindowSystem& w = p.windows();
    if (w.isVisible(Form::Form2) || w.isVisible(Form::OstrelFTPSetup) || w.isVisible(Form::frmSetupUnits))
        return;
    const WeatherNetSettings& net = p.settings.internet.weathernet;
    if (ftpOrLocalSave(p))
        p.TimerFTP.start();
    if (net.WUactive || net.HWactive || net.APRSactive)
        p.timWU.start();
    p.TimUI.start();
}

// An FTP session that has looked busy for 33 blocks in a row is closed.
void ftpWatchdog(Program& p)
{
    if (!ftpOrLocalSave(p))
        return;
    const bool busy = p.form1.Picture2[0].BackColor == colors::Red || p.busy.uloadftpbusy;
    p.run.chkFTPcount = busy ? p.run.chkFTPcount + 1 : 0;
    if (p.run.chkFTPcount * 10 > 320) {
        p.XTFtp1.CloseConnection();
        p.busy.uloadftpbusy = false;
        p.TimerFTP.stop();
        p.TimerFTP.start();  // its next tick a full interval later
        p.upload.FTPError = false;
        p.upload.FTPConnectFailed = false;
        p.upload.GenFTPError = false;
        p.run.chkFTPcount = 0;
    }
}

// On a broadcasting station PC the synchronisation socket must listen: after
// 13 blocks in a row without listening (a held client connection counts) it
// is closed and listens again.
void listeningSocketWatchdog(Program& p)
{
    if (!p.settings.comms.bcastnet)
        return;
    platform::Winsock& s = p.syncsock;
    if (s.State() == platform::Winsock::sckListening)
        p.run.chkssock = 0;
    else if (p.run.chkssock < 32767)
        ++p.run.chkssock;
    if (p.run.chkssock * 10 > 120) {
        if (s.State() != platform::Winsock::sckClosed)
            s.Close();
        s.Protocol = platform::Winsock::sckTCPProtocol;
        s.LocalPort = lanports::Sync;
        s.RemotePort = 0;
        try {
            s.Listen();
        } catch (const platform::WinsockError&) {
            // The port is taken: tried again 13 blocks later.
        }
        p.run.chkssock = 0;
    }
}

// The first block completes start-up.
void completeStartup(Program& p)
{
    if (p.run.fullystarted)
        return;
    FocusMainWindow(p);
    MainMenus& m = p.form1.menus;
    const bool station = !lanClient(p);
    if (station)
        m.mnuInternet.Enabled = true;
    for (MenuItem* item : {&m.mnuDisplayLog, &m.mnulogFTP, &m.mnulogMail, &m.mnuEditComment,
                           &m.mnuEditComment2, &m.mnuEditDSR})
        item->Enabled = station;
    if (station)
        m.mnuLogWU.Enabled = m.mnuLogHW.Enabled = m.mnuLogAPRS.Enabled = true;
    p.TimLog.start();
    p.run.fullystarted = true;
}

// Once the graphs are shown: the buttons and the almanac viewer, the sync
// window closed, and "Minimize after start" until the user restores the window.
void afterGraphsShown(Program& p)
{
    WindowSystem& w = p.windows();
    if (p.run.GraphsDisplayed && !p.busy.uloadftpbusy) {
        for (int i = 2; i <= 5; ++i)
            p.form1.fmb[i].Enabled = true;
        p.form1.menus.mnuDisplayAlmanac.Enabled = true;
        if (w.isVisible(Form::frmSync)) {
            w.unload(Form::frmSync);
            FocusMainWindow(p);
        }
        if (!p.run.manrestored && p.settings.display.Hide)
            w.setMainState(WindowState::Minimized);
    }
    if (!lanClient(p) && p.run.GraphsDisplayed) {
        InternetDialogState& d = p.internetDialog;
        d.cmdFTP.Enabled = d.cmdMail.Enabled = d.cmdUpload.Enabled = true;
    }
}

void resetErrorBoxes(Program& p)
{
    for (int i : {1, 9, 6, 0, 8, 3, 5})
        if (p.cc.Text2[i].ForeColor == colors::Red)
            p.cc.Text2[i].ForeColor = colors::Black;
    if (p.cc.TxtPeakRain.ForeColor == colors::Red)
        p.cc.TxtPeakRain.ForeColor = colors::Black;
}

void rearmSensorChecks(Program& p)
{
    resetErrorBoxes(p);
    SensorStatus& s = p.sensors;
    s.werrorlog = s.oterrorlog = s.oherrorlog = s.iherrorlog = s.iterrorlog = s.berrorlog = s.rerrorlog = false;
    s.pewgerr = s.pecfgerr = s.peoterr = s.peoherr = s.peiherr = s.peiterr = s.pebarerr = s.pernerr = false;
}

// With the sensor window closed every block re-arms the sensor checks; the
// suppression switches only reset the red boxes.
void resetSensorDisplay(Program& p)
{
    const bool sensorWindowHidden = !p.windows().isVisible(Form::OstrelSensor);
    const DisplaySettings& d = p.settings.display;
    if (sensorWindowHidden && !d.ErrorPop)
        rearmSensorChecks(p);
    if (d.ErrorPop)
        resetErrorBoxes(p);
    if (sensorWindowHidden && !d.CCPop)
        rearmSensorChecks(p);
    if (d.CCPop)
        resetErrorBoxes(p);
}

void updateUptime(Program& p)
{
    const QDateTime now = platform::clock().now();
    const QString stored = p.IniFile.GetSetting(QStringLiteral("Main"), QStringLiteral("UpTime"),
                                                platform::generalDateText(now));
    QDateTime started = platform::parseGeneralDate(stored);
    if (!started.isValid())  // a start time that is no date counts from now
        started = now;
    p.additional.Text[17].Text = uptimeText(minutesBetween(started, now));
}

void updateCaption(Program& p)
{
    if (p.windows().mainState() != WindowState::Minimized)
        p.form1.Caption = kCaption;
    else
        p.form1.Caption = p.cc.Text2[0].Text.trimmed() + QStringLiteral(" : ") + p.cc.Text2[1].Text.trimmed();
}

void sendAlarmMail(Program& p)
{
    if (lanClient(p) || p.alarm.AlarmMailSent || !p.settings.alarms.chkAlarmMail || !p.alarm.AlarmCondition
        || p.busy.emailbusy)
        return;
    genAlarmMail(p);
    uploadmail(p);
    p.alarm.AlarmMailSent = true;
}

qint64 minuteNumber(const QDateTime& t)
{
    const QTime time = t.time();
    return t.date().toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

}  // namespace

qint64 minutesBetween(const QDateTime& from, const QDateTime& to)
{
    return minuteNumber(to) - minuteNumber(from);
}

QString uptimeText(qint64 minutes)
{
    const auto floorDiv = [](qint64 a, qint64 b) { return qint64(std::floor(double(a) / double(b))); };
    const qint64 udays = floorDiv(minutes, 1440);
    const qint64 uhours = floorDiv(minutes - udays * 1440, 60);
    const qint64 uminutes = minutes - (uhours * 60 + udays * 1440);
    const QString tddisp = udays == 1 ? QStringLiteral("Day") : QStringLiteral("Days");
    const QString thdisp = uhours == 1 ? QStringLiteral("Hour") : QStringLiteral("Hours");
    const QString tmdisp = uminutes == 1 ? QStringLiteral("Minute") : QStringLiteral("Minutes");
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(udays)
        .arg(tddisp)
        .arg(uhours)
        .arg(thdisp)
        .arg(uminutes)
        .arg(tmdisp);
}

void ProcessBlock(Program& p)
{
    checkStationClock(p);
    p.run.fullstartup = true;
    MakeAPRSPosition(p);
    if (!lanClient(p)) {
        p.run.Rflagb = true;
        // A block that got here passed every checksum: the link is alive.
        linkRecordGood(p);
    }
    extremes(p);
    periodicSave(p);
    startOutputTimers(p);
    ftpWatchdog(p);
    listeningSocketWatchdog(p);
    completeStartup(p);
    afterGraphsShown(p);
    resetSensorDisplay(p);
    // The FTP schedule skips its ticks until the next block has been decoded.
    // dworkingb stays set: the pass that called us clears it at its end.
    p.run.gotcomms = false;
    p.GrFailTimer.start();
    updateUptime(p);
    updateCaption(p);
    sendAlarmMail(p);
}
