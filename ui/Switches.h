#pragma once
// The on/off items of the Logs and Display menus. Each check mark is the live
// setting (DisplaySettings, ProgramLogSettings); choosing an item flips it,
// stores it and, for the logging and pop-up switches, says what changed in a
// balloon notice.
struct UiContext;

// Switches that store their own [Main] key at once.
void mnuHide_Click(UiContext& p);        // "Minimize after start", key Hide
void mnusystray_Click(UiContext& p);     // "Minimizes to system tray", key MinSysTray
void mnuCpop_Click(UiContext& p);        // "Show conversion pop-ups", key Cpop
void mnuNoErrorPop_Click(UiContext& p);  // key ErrorPop
void mnuNoCCPop_Click(UiContext& p);     // key CCPop

// Switches that show a notice and rewrite the [Main] section.
void mnulogFTP_Click(UiContext& p);      // key mlogftp
void mnulogMail_Click(UiContext& p);     // key mlogmail
void mnuLogWU_Click(UiContext& p);       // key WUactive
void mnuLogHW_Click(UiContext& p);       // key HWactive
void mnuLogAPRS_Click(UiContext& p);     // key LogAPRS
void mnuNoFTPPop_Click(UiContext& p);    // key NoFTPop
void mnuNoMailPop_Click(UiContext& p);   // key NoMailPop

// The two graph switches of the Display menu (they rewrite the [Main] section).
void mnuDisableGraphs_Click(UiContext& p);  // key DrwGrafs
void mnuInGraphs_Click(UiContext& p);       // key InGraphs
// "Reset graphs": the graph store emptied after the user answers Yes.
void mnuResetGraphs_Click(UiContext& p);
