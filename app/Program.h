#pragma once
// The running program: the composition root. It holds the program core and
// the subsystems' owners (each type defined in its owner's folder; each owner
// keeps its subsystem's state and the timers and components it drives) and
// the windows, and it hands each subsystem the context of references it
// works on. Nothing below app/ sees this object.
#include "app/BlockSteps.h"
#include "app/LanWiring.h"
#include "app/Shutdown.h"
#include "core/DialogWait.h"
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/JobRules.h"
#include "core/MainFields.h"
#include "core/MainMenus.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/SetupFlags.h"
#include "core/StatusMessage.h"
#include "core/Units.h"
#include "graphs/GraphsContext.h"
#include "lan/ListeningWatchdogContext.h"
#include "lan/RecordRelayContext.h"
#include "lan/SyncProgress.h"
#include "lan/SyncServer.h"
#include "netservices/AprsSession.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetCycle.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "publish/PublishContext.h"
#include "publish/PublishState.h"
#include "records/DayRecordsContext.h"
#include "records/SummaryState.h"
#include "setup/SetupContext.h"
#include "station/AlarmSettings.h"
#include "station/StationContext.h"
#include "ui/UiContext.h"
#include "graphs/GraphsOwner.h"
#include "lan/LanOwner.h"
#include "netservices/NetServicesOwner.h"
#include "publish/PublishOwner.h"
#include "records/DayRecordsOwner.h"
#include "setup/SetupOwner.h"
#include "station/StationOwner.h"
#include "ui/DesktopOwner.h"

#include <QObject>
#include <memory>

struct MailJobs;
struct WeatherNetJobs;

class Program : public QObject {
    Q_OBJECT

    // The window system and the error policy come first: every context
    // refers to them.
    std::unique_ptr<WindowSystem> windows_;
    ErrorPolicyHost policy_;

public:
    // windows: the front end (nullptr: a plain WindowSystem without widgets).
    // port: the serial port (nullptr: the real one).
    explicit Program(std::unique_ptr<WindowSystem> windows = nullptr,
                     std::unique_ptr<platform::CommPort> port = nullptr);
    ~Program() override;

    WindowSystem& windows() { return *windows_; }
    ErrorPolicyHost& policy() { return policy_; }
    // A file of the program folder.
    static QString file(const QString& name);

    // Program core (subsystem 1).
    clsIniFile IniFile;
    ProgramSettings settings;
    AlarmSettings alarmSettings;  // [Alarms]
    UnitState units;
    MainFields fields;
    PeriodicSaveCounts periodicSave;
    ExitState exitState;
    MainMenus menus;
    ButtonBar buttons;
    StatusWindowModel statusWindow;  // StatusMessageWindow
    UnitsChangeFlags unitsChange;
    SettingsDialogLocks dialogLocks;

    // The subsystems' owners: each holds its subsystem's state.
    // The subsystems' timers and components live with the subsystem that
    // drives them, declared last in each owner.
    StationOwner stationLink;
    DayRecordsOwner dayRecords;
    GraphsOwner graphing;
    SetupOwner setupDialogs;
    PublishOwner publishing;
    NetServicesOwner netServices{settings.internet.dialup.NetCheckHost};
    LanOwner lanShare;
    DesktopOwner desktop;

    // The life-cycle flags, and the view of the link's start-up mark.
    RunState run{.fullystarted = stationLink.link.fullystarted};
    // The rules between the long jobs (app/ hands them the jobs as it makes
    // them).
    JobRules jobRules;

    // The status-message window's timer.
    platform::Timer TimDisplay;
    // The splash window's time on screen once the load has ended.
    platform::Timer TimSplash;
    // The station PC's synchronisation server on the LAN's syncsock.
    lan::SyncServer syncServer{lanShare.syncChannel, lanServerContext(*this)};

    // What each subsystem works on.
    StationContext station = stationLink.contexts({
        .settings = settings, .display = settings.display, .alarms = alarmSettings, .units = units, .fields = fields,
        .IniFile = IniFile, .run = run, .jobs = jobRules, .windows = *windows_, .policy = policy_,
        .rain = {dayRecords.rain.rgcount, dayRecords.rain.rgsamples},
        .menus = menus, .buttons = buttons, .havegrafdata = graphing.graph.havegrafdata,
        .graphsDisplayed = graphing.graph.activity.GraphsDisplayed, .manrestored = desktop.manrestored,
        .TimLog = dayRecords.TimLog, .GrFailTimer = graphing.GrFailTimer,
        .outputTimers = {publishing.TimerFTP, netServices.timWU, publishing.TimUI}});
    DayRecordsContext records{
        .station = station.decoding, .stationDisplay = station.sink, .settings = settings, .run = run, .changeover = dayRecords.changeover, .jobs = jobRules,
        .ext = dayRecords.ext, .sun = dayRecords.sun,
        .sunDisplay = dayRecords.sunDisplay, .additional = dayRecords.additional, .SunCalc = dayRecords.SunCalc, .rain = dayRecords.rain, .rainCaptions = dayRecords.rainCaptions,
        .latch = dayRecords.changeoverLatch, .almanac = dayRecords.almanac, .dataLog = dayRecords.dataLog,
        .unitsChange = unitsChange,
        .dialogLocks = dialogLocks, .grafsjustloaded = graphing.graph.grafsjustloaded, .hooks = dayRecords.hooks};
    GraphsContext graphs{
        .station = station.decoding, .stationDisplay = station.sink,
        .graph = graphing.graph, .syncing = lanShare.sync.syncing, .view = graphing.view};
    PublishContext publish{
        .station = station.decoding, .stationDisplay = station.sink, .TimComFail = stationLink.TimComFail,
        .gotcomms = stationLink.link.gotcomms, .settings = settings, .run = run, .jobs = jobRules, .upload = publishing.upload,
        .state = publishing.state, .ext = dayRecords.ext, .sun = dayRecords.sun, .rain = dayRecords.rain,
        .graph = graphing.graph, .XTFtp1 = publishing.XTFtp1, .ftpDebug = publishing.ftpDebug, .live = stationLink.live,
        .TimerFTP = publishing.TimerFTP, .TimFTPTOT = publishing.TimFTPTOT,
        .statusMessage = statusMessage, .connection = publishing.ftpConnection};
    SetupContext setup{
        .settings = settings, .alarms = alarmSettings, .IniFile = IniFile, .units = units,
        .fields = fields, .run = run, .windows = *windows_, .policy = policy_, .commsDialog = setupDialogs.commsDialog, .unitsDialog = setupDialogs.unitsDialog,
        .alarmsDialog = setupDialogs.alarmsDialog, .locationDialog = setupDialogs.locationDialog, .unitsChange = unitsChange,
        .dialogLocks = dialogLocks, .clock = stationLink.clock, .cc = stationLink.cc, .rainRing = stationLink.rainRing,
        .events = stationLink.events, .ext = dayRecords.ext,
        .rainCaptions = dayRecords.rainCaptions, .dataLog = dayRecords.dataLog,
        .outputTimers = {publishing.TimerFTP, netServices.timWU, publishing.TimUI},
        .TimAlarm = stationLink.TimAlarm, .DATAsock = lanShare.DATAsock};
    InternetDialogContext internet{
        .settings = settings, .dialog = netServices.internetDialog, .creds = netServices.creds, .IniFile = IniFile, .run = run,
        .jobRules = jobRules,
        .upload = publishing.upload, .lock = dialogLocks.internet, .windows = *windows_,
        .outputTimers = {publishing.TimerFTP, netServices.timWU, publishing.TimUI}, .jobs = netServices.internetJobs};
    RecordRelayContext recordRelay{
        .comms = settings.comms, .windows = *windows_, .link = stationLink.link, .DATAsock = lanShare.DATAsock,
        .Timer2 = stationLink.Timer2};
    ListeningWatchdogContext listeningWatchdog{
        .comms = settings.comms, .lan = lanShare.sync, .syncsock = lanShare.syncsock, .server = syncServer};
    // What the windows show of the readings.
    ShownReadings shownReadings{.cc = stationLink.cc, .clock = stationLink.clock, .rainRing = stationLink.rainRing,
                                .live = stationLink.live, .ext = dayRecords.ext, .sun = dayRecords.sunDisplay,
                                .fields = fields, .uptime = stationLink.uptime, .events = stationLink.events};
    // The other windows, as the window registry makes them.
    UiContext ui{
        .run = run, .windows = *windows_, .tray = desktop.tray(*windows_), .setup = setup, .internet = internet,
        .additionalData = {.run = run, .windows = *windows_, .readings = shownReadings, .additional = dayRecords.additional,
                           .additionalWindow = desktop.additionalWindow, .buttons = buttons, .rain = dayRecords.rain,
                           .rainCaptions = dayRecords.rainCaptions, .sunDisplay = dayRecords.sunDisplay, .units = units},
        .largeText = desktop.largeText(*windows_, shownReadings),
        .marquee = {.settings = settings, .IniFile = IniFile, .run = run, .windows = *windows_,
                    .bigWindow = desktop.bigWindow, .readings = shownReadings, .graph = graphing.graph},
        .unitConverter = {.settings = settings, .windows = *windows_, .conv = desktop.conv, .cc = stationLink.cc,
                          .ext = dayRecords.ext, .rainRing = stationLink.rainRing, .graph = graphing.graph,
                          .events = stationLink.events},
        .dsrEditor = {.windows = *windows_, .editDSR = desktop.editDSR, .rain = dayRecords.rain,
                      .additional = dayRecords.additional, .units = units, .records = records},
        .aboutWindow = desktop.aboutWindow(*windows_, IniFile),
        .ftpDebugWindow = {.windows = *windows_, .ftpDebug = publishing.ftpDebug},
        .statusWindow = statusWindow, .syncProgress = lanShare.syncProgress};
    // The main window's widgets.
    MainWindowContext mainWindow{
        .settings = settings, .run = run, .windows = *windows_, .readings = shownReadings, .live = stationLink.live,
        .menus = menus, .buttons = buttons, .ext = dayRecords.ext, .rainCaptions = dayRecords.rainCaptions,
        .calls = desktop.calls, .graphs = graphs, .unitConverter = ui.unitConverter};

    // The status-message window as the jobs reach it, and the dialog waits.
    StatusWindow statusMessage{*windows_, statusWindow, TimDisplay};
    DialogHost dialogHost{*windows_, stationLink.TimComFail};

    // The main window's command table.
    MainCommandsContext commands{
        .windows = *windows_, .dialogs = dialogHost, .calls = desktop.calls, .ftpDebug = publishing.ftpDebug,
        .recordHooks = dayRecords.hooks,
        .graphsDisplayed = graphing.graph.activity.GraphsDisplayed,
        .logViewers = {.run = run, .windows = *windows_, .jobs = desktop.logViewerJobs},
        .switches = {.settings = settings, .IniFile = IniFile, .fields = fields, .run = run, .policy = policy_, .windows = *windows_,
                     .TrayIcon = desktop.TrayIcon, .graphs = graphs},
        .tray = ui.tray};

    // The e-mail jobs (app/MailJobs.h).
    std::unique_ptr<MailJobs> mailJobs;
    // The weather-network cycle and the APRS-IS session (app/WeatherNetJobs.h).
    std::unique_ptr<WeatherNetJobs> weatherNetJobs;
};
