#pragma once
// The running program: the composition root. It owns the state of every
// subsystem (each type defined in its owner's folder), the main window's
// timers, the serial port, sockets and components and the windows, and it
// hands each subsystem the context of references it works on. Nothing below
// app/ sees this object.
#include "app/LanWiring.h"
#include "core/DialogWait.h"
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/MainMenus.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/SetupFlags.h"
#include "core/StatusMessage.h"
#include "core/Units.h"
#include "graphs/GraphsContext.h"
#include "lan/LanContext.h"
#include "lan/LiveIntake.h"
#include "lan/SyncChannel.h"
#include "lan/SyncProgress.h"
#include "lan/SyncServer.h"
#include "netservices/AprsSession.h"
#include "netservices/DialUp.h"
#include "netservices/InternetDialogContext.h"
#include "netservices/Reachability.h"
#include "netservices/UploadCredentials.h"
#include "netservices/WeatherNetCycle.h"
#include "platform/CommPort.h"
#include "platform/Inet.h"
#include "platform/MailSender.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/Winsock.h"
#include "platform/WindowSystem.h"
#include "platform/XTFtp.h"
#include "publish/PublishContext.h"
#include "publish/PublishState.h"
#include "records/DayRecordsContext.h"
#include "records/SummaryState.h"
#include "setup/SetupContext.h"
#include "station/AlarmSettings.h"
#include "station/StationContext.h"
#include "ui/UiContext.h"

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
    RunState run;
    ActivityFlags busy;
    MainMenus menus;
    ButtonBar buttons;
    StatusWindowModel statusWindow;  // StatusMessageWindow
    UnitsChangeFlags unitsChange;
    SettingsDialogLocks dialogLocks;

    // Station link (subsystem 2).
    ReadingTexts reading;
    StationReading decoded;
    StationClock clock;
    StationLinkState link;
    CurrentConditions cc;
    SensorStatus sensors;
    AlarmState alarm;
    RainLastHourRing rainRing;
    MainWindowLive live;
    BigWindowTexts big;
    AdditionalTexts additional;
    Uptime uptime;

    // Display windows (subsystem 3).
    BigWindowModel bigWindow;  // OstrelBIG
    AdditionalWindowModel additionalWindow;
    UnitConverterModel conv;      // the unit pop-up
    AboutWindowModel about;    // frmAbout
    EditDsrModel editDSR;      // OstrelEditDSR

    // Day records (subsystem 4).
    DayExtremes ext;
    SunTimes sun;
    SunDisplay sunDisplay;  // the additional window's sun rows
    clsSunrise SunCalc;     // the one sun calculator of the run
    RainAccounting rain;
    RainCaptions rainCaptions;
    records::ChangeoverLatch changeoverLatch;
    records::AlmanacState almanac;
    records::DataLogState dataLog;
    summary::MonthlySummary monthlySummary;  // the last summary's results, kept for the next

    // Graphs (subsystem 5).
    GraphState graph;
    graphs::GraphView* graphView = nullptr;  // the main window's panels, once it exists

    // Setup dialogs (subsystem 6).
    CommsDialogState commsDialog;
    UnitsDialogState unitsDialog;
    AlarmsDialogState alarmsDialog;
    LocationDialogState locationDialog;

    // Web publishing (subsystem 7).
    UploadState upload;
    FtpDebugWindowModel ftpDebug;
    publish::PublishState publishState;  // the page and export runs, the UTC texts, the UI weather and APRS texts

    // E-mail, weather networks and internet settings (subsystem 8).
    InternetDialogState internetDialog;
    netservices::UploadCredentials creds;  // the main window's copies the uploads send
    InternetDialogJobs internetJobs;
    netservices::WeatherNetState weatherNet;  // timWU's count, the rain ring, the last query
    netservices::AprsServerInUse aprsInUse;   // the APRS-IS server of the next session

    // LAN data sharing (subsystem 9).
    LanSyncState lanSync;
    lan::SyncProgress syncProgress;  // SyncProgressWindow

    // Timers of the main window.
    platform::Timer TimComFail, Timer2, TimAlarm, TimDisplay, TimerFTP, TimUI, GrFailTimer, timWU,
        TimLog, TimFTPTOT;
    platform::Timer BIGTimer1;  // OstrelBIG.Timer1: the cyclic line, every 5000 ms

    std::unique_ptr<platform::CommPort> MSComm1;
    int CommPort = 1;  // COM1..COM4; kept when no port option is selected
    platform::Winsock DATAsock, syncsock, APRSsock;
    // syncsock as the synchronisation uses it: the station PC's server, or
    // for the time of its exchange a client's synchronisation.
    lan::WinsockChannel syncChannel{syncsock, lan::localAddress()};
    lan::SyncServer syncServer{syncChannel, lanServerContext(*this)};
    std::unique_ptr<lan::LiveIntake> lanIntake;  // DATAsock's datagram event on a LAN client
    platform::Inet Inet1;  // the weather-network uploads
    platform::XTFtp XTFtp1;
    std::unique_ptr<platform::MailSender> poSendMail;  // made by the configuration load on a station PC
    std::unique_ptr<platform::clsTrayIcon> TrayIcon;
    platform::Inet Inet2;  // the reachability test
    netservices::DialUpConnection connection{
        run.CnxByOTL, [this] { return netservices::CheckInternet(Inet2, settings.internet.dialup.NetCheckHost); }};
    FtpConnection ftpConnection;  // the FTP cycle's calls of the connection (app/FtpWiring.cpp)

    // The calls of the lower subsystems into the ones above them, filled by
    // the constructor (app/Program.cpp, app/BlockSteps.cpp).
    StationHooks stationHooks;
    DayRecordsHooks recordsHooks;
    DesktopCalls desktopCalls;

    // What each subsystem works on.
    StationContext station{
        .settings = settings, .alarms = alarmSettings, .display = settings.display, .units = units,
        .fields = fields, .IniFile = IniFile, .uptime = uptime, .run = run, .busy = busy, .windows = *windows_,
        .policy = policy_, .MSComm1 = *MSComm1, .reading = reading, .decoded = decoded, .clock = clock, .link = link,
        .cc = cc,
        .sensors = sensors, .alarm = alarm, .rainRing = rainRing,
        .rain = {rain.rgcount, rain.rgsamples, rain.rguirainstr},
        .live = live, .big = big, .additional = additional, .menus = menus, .buttons = buttons,
        .havegrafdata = graph.havegrafdata, .Timer2 = Timer2, .TimAlarm = TimAlarm,
        .TimComFail = TimComFail, .TimLog = TimLog, .GrFailTimer = GrFailTimer,
        .outputTimers = {TimerFTP, timWU, TimUI}, .hooks = stationHooks};
    DayRecordsContext records{
        .station = station, .settings = settings, .run = run, .busy = busy, .ext = ext, .sun = sun,
        .sunDisplay = sunDisplay, .SunCalc = SunCalc, .rain = rain, .rainCaptions = rainCaptions,
        .latch = changeoverLatch, .almanac = almanac, .dataLog = dataLog, .unitsChange = unitsChange,
        .dialogLocks = dialogLocks, .grafsjustloaded = graph.grafsjustloaded, .hooks = recordsHooks};
    GraphsContext graphs{
        .station = station, .graph = graph, .syncing = lanSync.syncing, .view = graphView};
    PublishContext publish{
        .station = station, .settings = settings, .run = run, .busy = busy, .upload = upload,
        .state = publishState, .ext = ext, .sun = sun, .rain = rain, .graph = graph, .XTFtp1 = XTFtp1,
        .ftpDebug = ftpDebug, .live = live, .TimerFTP = TimerFTP, .TimFTPTOT = TimFTPTOT,
        .statusMessage = statusMessage, .connection = ftpConnection};
    SetupContext setup{
        .settings = settings, .alarms = alarmSettings, .IniFile = IniFile, .units = units,
        .fields = fields, .run = run, .windows = *windows_, .policy = policy_, .commsDialog = commsDialog, .unitsDialog = unitsDialog,
        .alarmsDialog = alarmsDialog, .locationDialog = locationDialog, .unitsChange = unitsChange,
        .dialogLocks = dialogLocks, .clock = clock, .cc = cc, .additional = additional, .ext = ext,
        .rainCaptions = rainCaptions, .dataLog = dataLog, .outputTimers = {TimerFTP, timWU, TimUI},
        .TimAlarm = TimAlarm, .DATAsock = DATAsock};
    InternetDialogContext internet{
        .settings = settings, .dialog = internetDialog, .creds = creds, .IniFile = IniFile, .run = run,
        .busy = busy, .upload = upload, .lock = dialogLocks.internet, .windows = *windows_,
        .outputTimers = {TimerFTP, timWU, TimUI}, .jobs = internetJobs};
    LanContext lan{
        .settings = settings, .windows = *windows_, .lan = lanSync, .link = link, .DATAsock = DATAsock,
        .syncsock = syncsock, .server = syncServer, .Timer2 = Timer2};
    UiContext ui{
        .settings = settings, .IniFile = IniFile, .units = units, .fields = fields, .run = run,
        .busy = busy, .windows = *windows_, .policy = policy_, .TrayIcon = TrayIcon, .cc = cc,
        .live = live, .big = big, .additional = additional, .rainRing = rainRing, .menus = menus,
        .buttons = buttons, .ext = ext, .rain = rain, .rainCaptions = rainCaptions, .graph = graph,
        .ftpDebug = ftpDebug, .statusWindow = statusWindow,
        .bigWindow = bigWindow, .additionalWindow = additionalWindow, .conv = conv, .about = about,
        .editDSR = editDSR, .TimDisplay = TimDisplay, .BIGTimer1 = BIGTimer1, .TimComFail = TimComFail,
        .setup = setup, .internet = internet, .records = records, .graphs = graphs, .calls = desktopCalls,
        .syncProgress = syncProgress};

    // The status-message window as the jobs reach it, and the dialog waits.
    StatusWindow statusMessage{*windows_, statusWindow, TimDisplay};
    DialogHost dialogHost{*windows_, busy, TimComFail};

    // The e-mail jobs (app/MailJobs.h).
    std::unique_ptr<MailJobs> mailJobs;
    // The weather-network cycle and the APRS-IS session (app/WeatherNetJobs.h).
    std::unique_ptr<WeatherNetJobs> weatherNetJobs;
};
