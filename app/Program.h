#pragma once
// The running program: the settings, the shared runtime state, the timers,
// the serial port and sockets, and the windows, all reached by every part of
// the program through one object.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/WindowSystem.h"
#include "graphs/GraphState.h"
#include "lan/LanSyncState.h"
#include "netservices/InternetDialogState.h"
#include "netservices/MailSender.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/Winsock.h"
#include "publish/FtpComponent.h"
#include "publish/FtpDebugModel.h"
#include "publish/UploadState.h"
#include "records/DayState.h"
#include "setup/DialogStates.h"
#include "station/StationState.h"
#include "ui/AdditionalModel.h"
#include "ui/BigWindowModel.h"
#include "ui/MainWindowModel.h"
#include "ui/Ostrelconv.h"
#include "ui/OstrelEditDSR.h"
#include "ui/StatusWindow.h"
#include "ui/frmAbout.h"

#include <QObject>
#include <memory>

class Program : public QObject {
    Q_OBJECT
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

    clsIniFile IniFile;
    ProgramSettings settings;
    UnitState units;

    RunState run;
    ActivityFlags busy;
    StationReading reading;
    StationClock clock;
    StationLinkState link;
    CurrentConditions cc;
    SensorStatus sensors;
    AlarmState alarm;
    DayExtremes ext;
    SunTimes sun;
    RainAccounting rain;
    GraphState graph;
    UploadState upload;
    LanSyncState lan;
    MainWindowModel form1;
    AdditionalWindowModel additional;
    FtpDebugWindowModel ftpDebug;
    BigWindowModel big;  // OstrelBIG
    RainLastHourRing rainRing;
    CommsDialogState commsDialog;
    UnitsDialogState unitsDialog;
    InternetDialogState internetDialog;
    StatusWindowModel statusWindow;  // OstrelDisplay
    AlarmsDialogState alarmsDialog;
    LocationDialogState locationDialog;
    OstrelconvModel conv;      // the unit pop-up
    AboutWindowModel about;    // frmAbout
    EditDsrModel editDSR;      // OstrelEditDSR

    QString helpFile;

    // Main-window fields the configuration load sets.
    QString MonthNames[13];
    QString WebComment = QStringLiteral("<!--empty-->");
    QString WebComment2 = QStringLiteral("<!--empty-->");
    QString FTPPort;
    QString aprsserver, APRSport, APRSresp;
    int alRollInterval = 5;
    bool doAPRS = false;

    // Timers of the main window.
    platform::Timer TimComFail, Timer2, TimAlarm, TimDisplay, TimerFTP, TimUI, GrFailTimer, timWU,
        TimLog, TimFTPTOT;
    platform::Timer BIGTimer1;  // OstrelBIG.Timer1: the cyclic line, every 5000 ms

    std::unique_ptr<platform::CommPort> MSComm1;
    int CommPort = 1;  // COM1..COM4; kept when no port option is selected
    platform::Winsock DATAsock, syncsock, APRSsock;
    FtpComponent XTFtp1;
    std::unique_ptr<MailSender> poSendMail;
    std::unique_ptr<platform::clsTrayIcon> TrayIcon;

private:
    std::unique_ptr<WindowSystem> windows_;
    ErrorPolicyHost policy_;
};
