#pragma once
// getFTP: the [FTP] section of the settings file into the live internet
// settings, key by key in a fixed order, each by its rule; after a change of
// the changeover mode the mail times are cleared and the section written back.
#include "core/IniFile.h"
#include "core/Settings.h"
#include "netservices/InternetDialogRules.h"
#include "netservices/UploadCredentials.h"

#include <QString>
#include <functional>

namespace netservices {

struct InternetLoadEnv {
    // "Get data from the network" is ticked: a LAN client reads no [FTP] key.
    bool lanClient = false;
    // frmSetupUnits.cochanged: the changeover mode was changed; cleared once
    // acted on.
    bool* cochanged = nullptr;
    // Start-up is complete (a reload): the APRS interval notice may show.
    bool fullystarted = false;
    std::function<void()> aprsIntervalNotice;
    // One program-log line (the message begins with a blank).
    std::function<void(const QString&)> log;
};

struct InternetLoadResult {
    // TimerFTP must be stopped (a LAN client, or neither FTP nor local save on).
    bool stopTimerFTP = false;
    // The FTP component's PassiveMode.
    bool PassiveMode = true;
    // The section was written back after a change of the changeover mode.
    bool rewritten = false;
};

// Loads [FTP] into live (whose state stands for boxes a key leaves as they
// were), the enabled states and the main window's credential copies. A value
// that cannot be used (not a number, out of its picker's range, a password
// that cannot be unscrambled) gives its default or the nearest limit, with
// one log line naming the key and never the value.
InternetLoadResult getFTP(const clsIniFile& ini, InternetSettings& live, InternetEnables& enables,
                          UploadCredentials& copies, const InternetLoadEnv& env);

// The [FTP] keys written after a change of the changeover mode, in their order
// (UploadCount is not among them).
void writeFtpAfterChangeoverChange(const clsIniFile& ini, const InternetSettings& s,
                                   const UploadCredentials& copies);

}  // namespace netservices
