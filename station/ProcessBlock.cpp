#include "station/ProcessBlock.h"

#include "core/WindowActions.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Services.h"
#include "station/LinkWatchdog.h"
#include "station/StationContext.h"

#include <cmath>

namespace {

bool lanClient(const ProgramSettings& settings)
{
    return settings.comms.fromnet;
}

qint64 minuteNumber(const QDateTime& t)
{
    const QTime time = t.time();
    const qint64 minuteOfDay = time.isValid() ? time.msecsSinceStartOfDay() / 60000 : time.hour() * 60 + time.minute();
    return t.date().toJulianDay() * 1440 + minuteOfDay;
}

void resetErrorBoxes(StationDecoding& p)
{
    for (int i : ValueBox::SensorErrorBoxes)
        if (p.cc.Text2[i].ForeColor == colors::Red)
            p.cc.Text2[i].ForeColor = colors::Black;
    if (p.cc.TxtPeakRain.ForeColor == colors::Red)
        p.cc.TxtPeakRain.ForeColor = colors::Black;
}

void rearmSensorChecks(StationDecoding& p)
{
    resetErrorBoxes(p);
    SensorStatus& s = p.sensors;
    s.werrorlog = s.oterrorlog = s.oherrorlog = s.iherrorlog = s.iterrorlog = s.berrorlog = s.rerrorlog = false;
    s.pewgerr = s.pecfgerr = s.peoterr = s.peoherr = s.peiherr = s.peiterr = s.pebarerr = s.pernerr = false;
}

}  // namespace

void checkStationClock(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted || lanClient(p.settings) || !p.clock.dtvar.isValid())
        return;
    const qint64 ahead = minutesBetween(platform::clock().now(), p.clock.dtvar);
    // Repeated on every block while the clocks disagree: one notice window.
    if (ahead > 30 || ahead < -30)
        raiseRepeatedNotice(show.windows, QStringLiteral("TxtWindChill"), QStringLiteral("Clock Error"),
                            QStringLiteral("Your computer clock and the weather station clock are are more than 30 "
                                           "minutes different. You should adjust which ever one is incorrectly set."),
                            QStringLiteral("!"), 5000);
}

void completeStartup(StationDisplaySink& p, platform::Timer& TimLog)
{
    if (p.fullystarted)
        return;
    FocusMainWindow(p.windows);
    MainMenus& m = p.menus;
    const bool station = !lanClient(p.settings);
    if (station)
        m.mnuInternet.Enabled = true;
    for (MenuItem* item : {&m.mnuDisplayLog, &m.mnulogFTP, &m.mnulogMail, &m.mnuEditComment,
                           &m.mnuEditComment2, &m.mnuEditDSR})
        item->Enabled = station;
    if (station)
        m.mnuLogWU.Enabled = m.mnuLogHW.Enabled = m.mnuLogAPRS.Enabled = true;
    TimLog.start();
    p.fullystarted = true;
}

void afterGraphsShown(StationDisplaySink& p)
{
    WindowSystem& w = p.windows;
    if (p.graphsDisplayed && !p.busy.uloadftpbusy) {
        for (int i = 2; i <= 5; ++i)
            p.buttons.fmb[i].Enabled = true;
        p.menus.mnuDisplayAlmanac.Enabled = true;
        if (w.isVisible(Form::frmSync)) {
            w.unload(Form::frmSync);
            FocusMainWindow(p.windows);
        }
        if (!p.manrestored && p.settings.display.Hide)
            w.setMainState(WindowState::Minimized);
    }
}

void resetSensorDisplay(StationDecoding& p, StationDisplaySink& show)
{
    const bool sensorWindowHidden = !show.windows.isVisible(Form::OstrelSensor);
    const DisplaySettings& d = p.settings.display;
    // Each setting asks for the checks rearmed (with the boxes reset) or the
    // boxes reset; both only set flags and colours, so each is done once.
    if (sensorWindowHidden && (!d.ErrorPop || !d.CCPop))
        rearmSensorChecks(p);
    else if (d.ErrorPop || d.CCPop)
        resetErrorBoxes(p);
}

void updateUptime(StationDecoding& p, StationDisplaySink& show)
{
    const QDateTime now = platform::clock().now();
    QDateTime started = p.uptime.start(p.IniFile);
    if (!started.isValid())  // no start time, or one that is no date: counts from now
        started = now;
    show.additional.Text[17].Text = p.uptime.text(minutesBetween(started, now));
}

void updateCaption(StationDisplaySink& p, const CurrentConditions& cc)
{
    if (p.windows.mainState() != WindowState::Minimized)
        p.live.Caption = kMainCaption;
    else
        p.live.Caption = cc.Text2[ValueBox::OutdoorTemp].Text.trimmed() + QStringLiteral(" : ") + cc.Text2[ValueBox::OutdoorHum].Text.trimmed();
}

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

void markFullStartup(StationLinkControl& p)
{
    p.link.fullstartup = true;
}

void markLinkAlive(StationLinkControl& p)
{
    if (lanClient(p.settings))
        return;
    p.link.Rflagb = true;
    linkRecordGood(p);
}

void restartOutputTimers(StationLinkControl& p, const WindowSystem& windows)
{
    startOutputTimers(windows, p.settings.internet, p.outputTimers);
}

void endOfBlock(StationLinkControl& p)
{
    // dworkingb stays set: the pass that called the pipeline clears it at its end.
    p.link.gotcomms = false;
    p.GrFailTimer.start();
}

void ProcessBlock(StationContext& station)
{
    station.control.hooks.afterBlock.run(station.decoding.decoded);
}
