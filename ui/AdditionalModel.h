#pragma once
// The additional-data window's boxes: live holders of today's and yesterday's
// extra extremes, the wet-bulb and cloud-base values and the start time.
#include "core/Controls.h"

struct AdditionalWindowModel {
    TextBox Text[17];  // Text1..Text16 (index 0 unused)
    bool Additional_Open = false;
};
