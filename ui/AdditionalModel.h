#pragma once
// The additional-data window's own captions: copies of the main window's rain
// captions, made when it opens. Its boxes are the live texts of
// station/StationDisplay.h (AdditionalTexts).
#include "core/Controls.h"

struct AdditionalWindowModel {
    Label Label7{QStringLiteral("Since Midnight")};
    Label Label8{QStringLiteral("24 Hours prior to Midnight")};
};
