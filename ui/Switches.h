#pragma once
// The on/off items of the Logs and Display menus. Each check mark is the live
// setting (DisplaySettings, ProgramLogSettings); choosing an item flips it,
// stores it and, for the logging and pop-up switches, says what changed in a
// balloon notice.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "graphs/GraphsContext.h"
#include "platform/TrayIcon.h"
#include "platform/WindowSystem.h"

#include <memory>

// What the switches work on: the settings they flip and store, the tray's
// minimise mode, the graphs the two graph switches redraw.
struct SwitchesContext {
    ProgramSettings& settings;
    const clsIniFile& IniFile;
    MainFields& fields;  // the [Main] section is written whole
    const RunState& run;
    const ErrorPolicyHost& policy;  // no settings write after a fatal error
    WindowSystem& windows;
    std::unique_ptr<platform::clsTrayIcon>& TrayIcon;
    GraphsContext& graphs;
};

// Switches that store their own [Main] key at once.
void mnuHide_Click(SwitchesContext& p);        // "Minimize after start", key Hide
void mnusystray_Click(SwitchesContext& p);     // "Minimizes to system tray", key MinSysTray
void mnuCpop_Click(SwitchesContext& p);        // "Show conversion pop-ups", key Cpop
void mnuNoErrorPop_Click(SwitchesContext& p);  // key ErrorPop
void mnuNoCCPop_Click(SwitchesContext& p);     // key CCPop

// Switches that show a notice and rewrite the [Main] section.
void mnulogFTP_Click(SwitchesContext& p);      // key mlogftp
void mnulogMail_Click(SwitchesContext& p);     // key mlogmail
void mnuLogWU_Click(SwitchesContext& p);       // key WUactive
void mnuLogHW_Click(SwitchesContext& p);       // key HWactive
void mnuLogAPRS_Click(SwitchesContext& p);     // key LogAPRS
void mnuNoFTPPop_Click(SwitchesContext& p);    // key NoFTPop
void mnuNoMailPop_Click(SwitchesContext& p);   // key NoMailPop

// The two graph switches of the Display menu (they rewrite the [Main] section).
void mnuDisableGraphs_Click(SwitchesContext& p);  // key DrwGrafs
void mnuInGraphs_Click(SwitchesContext& p);       // key InGraphs
// "Reset graphs": the graph store emptied after the user answers Yes.
void mnuResetGraphs_Click(SwitchesContext& p);
