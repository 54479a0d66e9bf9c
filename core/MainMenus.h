#pragma once
// The enabled and visible states of the main window's menu items and button
// bar. Many subsystems switch them (start-up completion, the graphs, the
// uploads, the additional-data window), so they live here; the main window
// only shows them. The check marks of the switch items are the settings
// themselves (DisplaySettings, ProgramLogSettings).
#include "core/Controls.h"

struct MainMenus {
    MenuItem SetupComms, SetupUnits, mnuAlarms, mnuInternet, mnuLatLong, mnuEditComment,
        mnuEditComment2, mnuEditDSR;
    MenuItem mnuDisplayLog, mnuDisplayAlmanac, mnuProgLog, mnuClearProgLog, mnulogFTP, mnulogMail,
        mnuLogWU, mnuLogHW, mnuLogAPRS;
    MenuItem mnuHide, mnusystray, mnuCpop, mnuDisableGraphs, mnuInGraphs, mnuNoErrorPop, mnuNoCCPop,
        mnuNoFTPPop, mnuNoMailPop, mnuResetGraphs, mnuBIG, mnuFTPdebug;
    MenuItem mnuAlMonth, mnuAutoReport;
    MenuItem mnuFHelp, mnuAbout, mnuRestore, mnuExit1;
};

// The button bar fmb: 0 Exit, 1 Settings, 2 Logs, 3 Display, 4 Additional,
// 5 Reports, 6 Help.
struct ButtonBar {
    ButtonState fmb[7];
};
