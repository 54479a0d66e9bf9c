#pragma once
class Program;

// Stores the settings of the Comms/Files and Units dialogs, the option menus
// and the comment editors in the [Main] section. It only writes; the
// configuration load applies them.
void WrtCfg(Program& p);
