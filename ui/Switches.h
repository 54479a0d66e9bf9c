#pragma once
// The on/off items of the Logs and Display menus. Each check mark is the live
// setting (DisplaySettings, ProgramLogSettings); choosing an item flips it,
// stores it and, for the logging and pop-up switches, says what changed in a
// balloon notice.
class Program;

// Switches that store their own [Main] key at once.
void mnuHide_Click(Program& p);        // "Minimize after start", key Hide
void mnusystray_Click(Program& p);     // "Minimizes to system tray", key MinSysTray
void mnuCpop_Click(Program& p);        // "Show conversion pop-ups", key Cpop
void mnuNoErrorPop_Click(Program& p);  // key ErrorPop
void mnuNoCCPop_Click(Program& p);     // key CCPop

// Switches that show a notice and rewrite the [Main] section.
void mnulogFTP_Click(Program& p);      // key mlogftp
void mnulogMail_Click(Program& p);     // key mlogmail
void mnuLogWU_Click(Program& p);       // key WUactive
void mnuLogHW_Click(Program& p);       // key HWactive
void mnuLogAPRS_Click(Program& p);     // key LogAPRS
void mnuNoFTPPop_Click(Program& p);    // key NoFTPop
void mnuNoMailPop_Click(Program& p);   // key NoMailPop

// The two graph switches of the Display menu (they rewrite the [Main] section).
void mnuDisableGraphs_Click(Program& p);  // key DrwGrafs
void mnuInGraphs_Click(Program& p);       // key InGraphs
