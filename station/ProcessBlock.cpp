/*
 * Holds the steps that follow each decoded block: the station clock check, start-up completion,
 * enabling controls once the graphs are shown, the sensor-error display reset, the uptime count,
 * the minimised caption, and the link's alive, timer and watchdog marks. ProcessBlock itself only
 * passes the decoded reading to the afterBlock hook, when one is set. Two pieces of state gate
 * several steps: fullystarted, which turns the clock check on and makes completeStartup run only
 * once, and comms.fromnet, which marks a LAN client. A LAN client skips the clock check and the
 * alive mark, and it gets the station-only menus turned off.
 */
#include "station/ProcessBlock.h"

#include "core/WindowActions.h"
#include "platform/DateText.h"
#include "platform/Services.h"
#include "platform/WallClock.h"
#include "station/LinkWatchdog.h"
#include "station/StationContext.h"

#include <cmath>

namespace {

bool lanClient(const ProgramSettings& settings)
{
    return settings.comms.fromnet;
}

// Counts whole minutes since Julian day 0 (seconds are cut off by the division), so the difference
// of two counts is the number of minute boundaries between them: 12:00:59 gives day*1440+720 and
// 12:01:00 gives day*1440+721, a difference of 1.
qint64 minuteNumber(const QDateTime& t)
{
    const QTime time = t.time();
    const qint64 minuteOfDay = time.isValid() ? time.msecsSinceStartOfDay() / 60000 : time.hour() * 60 + time.minute();
    return t.date().toJulianDay() * 1440 + minuteOfDay;
}

void resetErrorBoxes(StationDecoding& p)
{
    // Each box listed in ValueBox::SensorErrorBoxes loses its red mark, and so do the peak-rain
    // marks.
    for (int i : ValueBox::SensorErrorBoxes)
        p.cc.marks[i].sensorError = false;
    p.cc.peakRainMarks.sensorError = false;
}

void rearmSensorChecks(StationDecoding& p)
{
    resetErrorBoxes(p);
    SensorStatus& s = p.sensors;
    // Clearing the logged and pe flags lets every sensor check report again on a later block.
    s.werrorlog = s.oterrorlog = s.oherrorlog = s.iherrorlog = s.iterrorlog = s.berrorlog = s.rerrorlog = false;
    s.pewgerr = s.pecfgerr = s.peoterr = s.peoherr = s.peiherr = s.peiterr = s.pebarerr = s.pernerr = false;
}

}  // namespace

void checkStationClock(StationDecoding& p, StationDisplaySink& show)
{
    if (!p.run.fullystarted || lanClient(p.settings) || !p.clock.dtvar.isValid())
        return;
    // Both clocks as wall-clock times: a change of the computer's zone to or
    // from daylight saving shows as the hour it puts between them.
    const qint64 ahead = minutesBetween(platform::wallClockNow(), p.clock.dtvar);
    // Repeated on every block while the clocks disagree: one notice window.
    if (ahead > 30 || ahead < -30)
        raiseRepeatedNotice(show.windows, QStringLiteral("TxtWindChill"), QStringLiteral("Clock Error"),
                            QStringLiteral("Your computer clock and the weather station clock are are more than 30 "
                                           "minutes different. You should adjust which ever one is incorrectly set."),
                            QStringLiteral("!"), 5000);
}

void completeStartup(StationDisplaySink& p, platform::Timer& TimLog)
{
    // fullystarted is set only at the end, so everything below runs on the first block after start
    // and never again.
    if (p.fullystarted)
        return;
    FocusMainWindow(p.windows);
    MainMenus& m = p.menus;
    const bool station = !lanClient(p.settings);
    // These items are only turned on here, never off; the six listed below follow the station/LAN
    // choice in both directions.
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
    // Nothing is enabled while an FTP upload job runs, so the buttons wait for a block that comes
    // after the upload.
    if (p.graphsDisplayed && !p.jobs.runs(LongJob::FtpUpload)) {
        for (int i = 2; i <= 5; ++i)
            p.buttons.fmb[i].Enabled = true;
        p.menus.mnuDisplayAlmanac.Enabled = true;
        if (w.isVisible(Form::frmSync)) {
            w.unload(Form::frmSync);
            FocusMainWindow(p.windows);
        }
        // The window is minimised only until the user restores it (manrestored) and only while the
        // Hide setting is on.
        if (!p.manrestored && p.settings.display.Hide)
            w.setMainState(WindowState::Minimized);
    }
}

void resetSensorDisplay(StationDecoding& p, StationDisplaySink& show)
{
    // The setting combinations work out like this: window hidden with ErrorPop off gives a full
    // re-arm; window hidden with both switches on, or window shown with either switch on, resets
    // only the boxes; window shown with both off does nothing.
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
    const QDateTime now = platform::wallClockNow();
    QDateTime started = p.uptime.start(p.IniFile);
    if (!started.isValid())  // no start time, or one that is no date: counts from now
        started = now;
    // Counted in minute boundaries, like the clock check.
    p.uptime.count(minutesBetween(started, now));
}

void updateCaption(StationDisplaySink& p, const CurrentConditions& cc)
{
    // A default reading stands for the plain caption; it is filled in only while the main window
    // is minimised.
    CaptionReading caption;
    if (p.windows.mainState() == WindowState::Minimized)
        caption = {true, cc.outdoorTemp, cc.outdoorHum};
    // The windows are told only on a change, so an unchanged temperature and humidity send no
    // event.
    if (caption == p.live.caption)
        return;
    p.live.caption = caption;
    p.events.tell();
}

qint64 minutesBetween(const QDateTime& from, const QDateTime& to)
{
    return minuteNumber(to) - minuteNumber(from);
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
    // Rflagb is set before linkRecordGood runs.
    linkRecordGood(p);
}

void restartOutputTimers(StationLinkControl& p, const WindowSystem& windows)
{
    startOutputTimers(windows, p.settings.internet, p.outputTimers);
}

void endOfBlock(StationLinkControl& p)
{
    // dworkingb stays set: the pass that called the processing clears it at its end.
    p.link.gotcomms = false;
    // Restarted on every block, so the graph watchdog times the gap since the last block.
    p.GrFailTimer.start();
}

void ProcessBlock(StationContext& station)
{
    // With no hook set, a block is decoded with no follow-up work.
    if (station.control.hooks.afterBlock)
        station.control.hooks.afterBlock(station.decoding.decoded);
}
