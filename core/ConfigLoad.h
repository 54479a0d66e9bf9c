#pragma once
class Program;

// Loads the whole configuration from the settings file and applies it; on a
// station PC it ends by opening the serial port.
void initprog(Program& p);

// The unit texts and factors for the main window's unit flags.
void deriveUnits(Program& p);
// The four rain captions for the selected changeover option.
void setRainCaptions(Program& p);
// Rewrites sync.cfg from the settings file; false when it cannot be written.
bool writeSyncCfg(Program& p);
