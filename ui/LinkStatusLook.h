#pragma once
// How the main window shows the link's state: the status line's text and
// colour for each status, and a lamp's colour lit or dark.
#include "core/Controls.h"
#include "station/StationDisplay.h"

#include <QString>

// "Current Conditions" in green, "Program Starting" in light red, a port
// fault's name in blue.
QString statusText(LinkStatus s);
Rgb statusColour(LinkStatus s);

// Red while lit, dark grey otherwise.
Rgb lampColour(bool lit);
