#pragma once
// The additional-data window's boxes: live holders of today's and yesterday's
// extra extremes, the wet-bulb and cloud-base values and the start time.
#include "core/Controls.h"

struct AdditionalWindowModel {
    TextBox Text[21];  // Text1..Text20 (index 0 unused); Text17 the uptime
    bool Additional_Open = false;
};
