/*
 * Runs the main window's load: it loads the forms, then runs a chain of routine steps. These steps
 * set the start values of the displays, timers, runtime state, menus and graphs, write the start
 * to the program log and the UpTime key, and close any open sockets. The last step hands over to
 * initprog, the configuration load, whose completion runs finishLoad and then the caller's
 * continuation. If the routine aborts, the continuation runs at once instead.
 */
#include "app/MainLoad.h"

#include "app/ConfigLoad.h"
#include "app/Program.h"
#include "core/ProgramLog.h"
#include "graphs/Graphs.h"
#include "netservices/InternetDialog.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Services.h"
#include "station/LinkMarks.h"
#include "ui/TrayAndFocus.h"

namespace {

void setTimers(Program& p)
{
    // Intervals are in milliseconds. TimComFail gets its interval but, unlike all the other timers
    // here, is not stopped.
    p.stationLink.TimComFail.setInterval(60000);
    p.stationLink.Timer2.setInterval(1500);
    p.stationLink.TimAlarm.setInterval(27000);
    p.TimDisplay.setInterval(3900);
    p.stationLink.Timer2.stop();
    p.stationLink.TimAlarm.stop();
    p.publishing.TimerFTP.setInterval(10000);
    p.publishing.TimerFTP.stop();
    p.TimDisplay.stop();
    // Each pair's timer gets its interval and is stopped; for example, TimFTPTOT gets 50000 ms.
    for (auto [timer, ms] : {std::pair{&p.publishing.TimUI, 60000}, std::pair{&p.graphing.GrFailTimer, 10000},
                             std::pair{&p.netServices.timWU, 60000}, std::pair{&p.dayRecords.TimLog, 60000},
                             std::pair{&p.publishing.TimFTPTOT, 50000}}) {
        timer->setInterval(ms);
        timer->stop();
    }
}

// The start values of the shared runtime state.
void resetRuntimeState(Program& p)
{
    p.run.initflag = p.run.ProgramClosing = false;
    p.policy().fatalCleared();  // the first-error mark is cleared as the load's last step
    resetLinkMarks(p.stationLink.link);
    p.netServices.CnxByOTL = false;
    p.desktop.manrestored = false;
    p.periodicSave = PeriodicSaveCounts{};
    p.exitState = ExitState{};
    p.stationLink.clock.HaveValidDate = false;
    p.dayRecords.ext = DayExtremes{};
    p.stationLink.sensors = SensorStatus{};
    p.stationLink.alarm = AlarmState{};
    p.stationLink.cc.peakgust = p.stationLink.cc.webpeakgust = p.stationLink.cc.wupeakgust = p.stationLink.cc.rawpeakgust = p.stationLink.cc.peakgustms = 0;
    p.dayRecords.rain = RainAccounting{};
    p.graphing.graph.activity = graphs::GraphActivity{};
    p.publishing.upload = UploadState{};
    p.netServices.weatherNet = netservices::WeatherNetState{};
    p.dayRecords.dataLog = records::DataLogState{};
    p.lanShare.sync = LanSyncState{};
    p.graphing.graph.MissedGraph = 0;
    p.graphing.graph.havegrafdata = p.graphing.graph.grafsjustloaded = false;
    p.unitsChange.ChangesMade = false;
}

void setStartMenus(Program& p)
{
    MainMenus& m = p.menus;
    // These menus and the buttons fmb[2] to fmb[5] start disabled; lower fmb indices are left as
    // they are.
    for (MenuItem* item : {&m.mnuInternet, &m.mnuDisplayLog, &m.mnuDisplayAlmanac, &m.mnuEditComment,
                           &m.mnuEditComment2, &m.mnuEditDSR, &m.mnulogFTP, &m.mnulogMail, &m.mnuLogWU,
                           &m.mnuLogHW, &m.mnuLogAPRS})
        item->Enabled = false;
    for (int i = 2; i <= 5; ++i)
        p.buttons.fmb[i].Enabled = false;
    p.settings.display.InGraphs = true;
    p.settings.log.mlogftp = true;
    p.settings.log.mlogmail = true;
    p.settings.display.NoFTPop = false;
    p.settings.display.NoMailPop = false;
    p.settings.display.DrwGrafs = false;
}

// The load's steps after the configuration load.
void finishLoad(Program& p)
{
    // finishLoad has its own Routine because it runs from initprog's continuation, which may come
    // after Form_Load's routine has ended.
    Routine r(p.policy(), QStringLiteral(" encountered in Load."), Routine::AfterWait::RepeatStep, true);
    try {
        r.step([&] {
            p.windows().load(Form::OstrelAdditional);
            p.dayRecords.additional.started.Text =
                platform::formatDate(platform::clock().now(), QStringLiteral("dd MMM yyyy HH:mm:ss"));
        });
        // Reached only when the step did not abort.
        p.policy().routineDone();
    } catch (const RoutineAborted&) {
    }
}

}  // namespace

void Form_Load(Program& p, std::function<void()> then)
{
    p.IniFile.File = Program::file(QStringLiteral("Ostrel.ini"));
    p.fields.helpFile = Program::file(QStringLiteral("OSTREL.HLP"));
    p.windows().load(Form::Form1);  // without its close box
    setupTrayIcon(p.ui.tray);
    p.stationLink.live.caption = {};
    p.windows().load(Form::Form2);
    p.windows().load(Form::frmAbout);
    p.windows().load(Form::frmSetupUnits);
    p.run.initflag = false;

    // Each step runs in order; a RoutineAborted from any step skips the rest and lands in the
    // catch below.
    Routine r(p.policy(), QStringLiteral(" encountered in Load."), Routine::AfterWait::RepeatStep, true);
    try {
        r.step([&] {
            p.stationLink.cc.forecast.outlook = qty::Outlook::None;
            p.stationLink.cc.lowBattery = false;
            p.graphing.graph.display.Label25Visible = false;
        });
        r.step([&] {
            // Months fill indices 1 to 12; index 0 of MonthNames is not touched.
            for (int m = 1; m <= 12; ++m)
                p.fields.MonthNames[m] = platform::monthName(m);
        });
        r.step([&] { setTimers(p); });
        r.step([&] {
            resetRuntimeState(p);
            setStartMenus(p);
            p.windows().load(Form::OstrelFTPSetup);
            OstrelFTPSetup_Form_Load(p.internet);
        });
        r.step([&] { p.graphing.graph.wind.markersVisible = false; });
        r.step([&] {
            p.graphing.graph.sample = 1440;
            p.graphing.graph.wsample = 720;
            std::fill(std::begin(p.graphing.graph.GraphSlots), std::end(p.graphing.graph.GraphSlots), 0);
            p.graphing.graph.GraphSlots[9] = 1;
            p.graphing.graph.GraphSlots[6] = 2;
            p.graphing.graph.grmax = 9;
            gPicture1_Click(p.graphs, 0);
            gPicture1_Click(p.graphs, 1);
            gPicture1_Click(p.graphs, 1);
            GraphPanelLabels& l = p.graphing.graph.panels;
            l.Label22.Visible = l.Label23.Visible = l.Label24.Visible = false;
        });
        r.step([&] {
            QString error;
            // A failed log write becomes error 75 carrying the reason, and the routine policy
            // handles it like any other step error.
            if (!appendProgramLogComputerTime(QStringLiteral(" Program started"), &error))
                throw RoutineError(75, QStringLiteral("Path/File access error: ") + error);
        });
        r.step([&] {
            p.IniFile.SaveSetting(QStringLiteral("Main"), QStringLiteral("UpTime"),
                                  platform::generalDateText(platform::clock().now()));
        });
        r.step([&] {
            // Only a socket that is not already closed gets Close.
            for (platform::Winsock* s : {&p.lanShare.DATAsock, &p.lanShare.syncsock, &p.netServices.APRSsock})
                if (s->State() != platform::Winsock::sckClosed)
                    s->Close();
        });
        // The load's last step follows the configuration load, which may
        // first wait for the Comms/Files dialog of a first run.
        r.step([&] {
            // then is copied into the continuation because initprog may run it after Form_Load has
            // returned.
            initprog(p, [&p, then] {
                finishLoad(p);
                if (then)
                    then();
            });
        });
    } catch (const RoutineAborted&) {
        // On an abort the continuation still runs, so the caller learns that the load has ended
        // either way.
        if (then)
            then();
    }
}
