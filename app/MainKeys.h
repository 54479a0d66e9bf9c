#pragma once
// The keys of [Main] that the configuration load reads, one table in the
// load's order: each key's default (what a missing key gives), the rule its
// stored text goes through (a text other than the rule accepts is logged
// once, naming the key) and the field of MainStored it lands in. The load
// reads the table a step at a time and applies the texts between the steps.
#include "core/IniFile.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <span>

// The texts read from [Main], as stored (rules that log keep the stored text;
// the load applies what the rule makes of it).
struct MainStored {
    QString HasRun;
    QString fcom1, fcom2, fcom3, fcom4;
    QString bcastnet, fromnet, fwrtlog;
    QString fBarhpa, fBarinhg, fBarmb, fRainin, fRainmm, fTempC, fTempF;
    QString fWindknots, fWindkph, fWindmph, fWindms, tmidnight, tnineam;
    QString LogMin, numofentries;
    QString ErrorPop, CCPop, AddOneHour, LogAPRS, Hide, MinSysTray, Cpop;
    QString Latitude, Longitude;
    QString APRSserver, APRSport, APRS_server_responds, APRS2server, APRS2port, APRS_2server_responds;
    QString mlogftp, mlogmail, InGraphs, NoFTPop, NoMailPop, WebComment, WebComment2, FTPPort;
    QString DrwGrafs, WUactive, HWactive, newchill;
    QString alRoll;
};

// The load's steps, each reading its keys together.
enum class MainStep { FirstRun, CommsAndUnits, Popups, Location, Aprs, Logging, Rollover };

enum class KeyRule {
    Text,          // taken as stored
    Flag,          // "True" / "False"; on only when exactly "True"
    FlagOnUnless,  // "True" / "False"; on unless exactly "False"
    Coordinate,    // "999" (none) or a number within the key's limit; otherwise "999"
    TrimmedSaved,  // trimmed and written back at once
    Port,          // a whole number 1..65535 (the stored text is kept)
    Rollover,      // 5 or 1445 days
};

struct MainKey {
    const char* key;
    const char* dflt;
    KeyRule rule;
    QString MainStored::*field;
    MainStep step;
    double limit = 0;  // a coordinate's largest size
};

// Every key, in the load's order.
std::span<const MainKey> mainKeys();

// The FTP port of a stored text, when it is one.
std::optional<int> ftpPortValue(const QString& stored);

// Reads the step's keys from [Main] into `out`, logging a text its rule does
// not accept (dtvar stamps the log line).
void readMainKeys(const clsIniFile& ini, MainStep step, MainStored& out, const QDateTime& dtvar);
