#pragma once
// The persisted configuration. Each field is named after its key in the
// settings file. The settings dialogs and the option menus show and edit
// these fields directly: they are the live settings every part reads.
// [Alarms] lives with the alarms (station/AlarmSettings.h).
#include "core/InternetSettings.h"
#include "core/Units.h"

#include <QString>
#include <QStringList>

// [Main], the Comms/Files dialog.
struct CommsSettings {
    bool fcom1 = false;  // the option group COM 1..COM 4: exactly one is set
    bool fcom2 = true;   // the dialog starts with COM 2 (a first run offers the station's port)
    bool fcom3 = false;
    bool fcom4 = false;
    bool bcastnet = false;  // relay the station's data to the LAN
    bool fromnet = false;   // this PC is a LAN client
    bool fwrtlog = false;   // write the data log
    QString LogMin = QStringLiteral("15");
    QStringList iplist;  // LAN peer addresses, as typed, in the order added

    // The selected port 1..4, or 0 when none is.
    int selectedPort() const { return fcom1 ? 1 : fcom2 ? 2 : fcom3 ? 3 : fcom4 ? 4 : 0; }
    void selectPort(int n) { fcom1 = n == 1; fcom2 = n == 2; fcom3 = n == 3; fcom4 = n == 4; }
};

// [Main], the Units dialog: one option per group is selected.
struct UnitSettings {
    WindUnit wind = WindUnit::kph;
    PressureUnit pressure = PressureUnit::hpa;
    RainUnit rain = RainUnit::mm;
    TempUnit temp = TempUnit::C;
    bool newchill = false;  // new wind-chill formula (the dialog starts with the box clear)
};

// [Main], the Units dialog: the end of the weather day.
struct ChangeoverSettings {
    bool tmidnight = false;  // option "Midnight"
    bool tnineam = true;     // option "9:00 am"
    bool AddOneHour = false; // with 9:00 am: the day ends at 10:00
    bool OptFirst = true;    // almanac roll-over on the first day (alRoll 5) or the last (1445)
};

// [Main], the location dialog: decimal degrees, north and east positive; "999" = none.
struct LocationSettings {
    QString Latitude = QStringLiteral("999");
    QString Longitude = QStringLiteral("999");
};

// [Main], the Display menu's check marks.
struct DisplaySettings {
    bool Hide = false;        // mnuHide "Minimize after start"
    bool MinSysTray = false;  // mnusystray
    bool Cpop = true;         // mnuCpop "Show conversion pop-ups"
    bool DrwGrafs = false;    // mnuDisableGraphs
    bool InGraphs = true;     // mnuInGraphs
    bool ErrorPop = false;    // mnuNoErrorPop
    bool CCPop = false;       // mnuNoCCPop
    bool NoFTPop = false;     // mnuNoFTPPop
    bool NoMailPop = false;   // mnuNoMailPop
};

// [Main], the Logs menu's check marks.
struct ProgramLogSettings {
    bool mlogftp = true;   // mnulogFTP
    bool mlogmail = true;  // mnulogMail
    bool WUactive = false; // mnuLogWU
    bool HWactive = false; // mnuLogHW
    bool LogAPRS = false;  // mnuLogAPRS
};

// [Main], the two web comments (texts of the comment editors).
struct WebCommentSettings {
    QString WebComment = QStringLiteral("<!--empty-->");
    QString WebComment2 = QStringLiteral("<!--empty-->");
};

// [Main], no dialog: the APRS-IS servers.
struct AprsServerSettings {
    QString APRSserver;
    QString APRSport;
    QString APRS_server_responds;
    QString APRS2server;
    QString APRS2port;
    QString APRS_2server_responds;
};

// [Main]: the start-up record.
struct StartupRecord {
    QString HasRun;
    QString UpTime;
    QString Version;
};

// [Marquee]: the items of the large-text window's cyclic line.
struct MarqueeSettings {
    bool DisHI = false, DisDew = false, DisChill = false, DisRain = false, DisRainTot = false,
         DisInTemp = false, DisInHum = false, DisRainLH = false, DisSunrise = false,
         DisSunset = false, DisWindGLH = false;
};

struct ProgramSettings {
    CommsSettings comms;
    UnitSettings units;
    ChangeoverSettings changeover;
    LocationSettings location;
    DisplaySettings display;
    ProgramLogSettings log;
    WebCommentSettings comments;
    AprsServerSettings aprs;
    StartupRecord startup;
    InternetSettings internet;
    MarqueeSettings marquee;
};
