#pragma once
// The captions that name the end of the weather day beside the rain boxes:
// the main window's Label33, Label34, lblRainT and lblRainY (the additional-
// data window copies the first two).
#include "core/Controls.h"
#include "core/Settings.h"

#include <QString>

struct RainCaptions {
    Label Label33, Label34, lblRainT, lblRainY;
};

// The four captions for a changeover time ("Midnight", "9:00 am", "10:00 am").
void setRainCaptionsFor(RainCaptions& c, const QString& when);
// The configuration load's rule: the captions of the selected changeover
// option; nothing changes while neither option is selected.
void setRainCaptions(const ChangeoverSettings& s, RainCaptions& c);
