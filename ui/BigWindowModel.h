#pragma once
// The large-text window's own state: its cyclic line, the cycle's position,
// its two buttons and whether it is enabled. The boxes and item texts it
// shows are written by the readings' owners (station/StationDisplay.h).
#include "core/Controls.h"

struct BigWindowModel {
    Label Label9;  // the cyclic line
    int DisCount = 1;
    bool ValidItems = false;
    // The buttons "Close Window" (0) and "Cyclic Display" (1): shown while the
    // mouse moves over the window, hidden by the next tick of the cyclic line.
    bool fbbVisible[2] = {true, true};
    // Disabled while the cyclic-display settings window is open.
    bool Enabled = true;
};
