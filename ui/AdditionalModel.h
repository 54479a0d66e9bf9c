#pragma once
// The additional-data window's boxes: live holders of today's and yesterday's
// extra extremes, the wet-bulb and cloud-base values and the start time.
#include "core/Controls.h"

struct AdditionalWindowModel {
    TextBox Text[21];  // Text1..Text20 (index 0 unused); Text17 the uptime
    bool Additional_Open = false;
    // Rainfall statistics: days since rain, last rain amount, the month's
    // rain days and total.
    TextBox txtDSR, txtAmtLastRain, txtRainDays, txtMnthTotal;
    // Sun data: today's sunrise and sunset, civil twilight, tomorrow's
    // sunrise and sunset (Text18..Text20: solar noon, day length, light).
    TextBox TxtSunrise, TxtSunset, txtTwiStart, txtTwiEnd, TxtSunriseTom, TxtSunsetTom;
    // Column captions, copies of the main window's Label33 and Label34.
    Label Label7{QStringLiteral("Since Midnight")};
    Label Label8{QStringLiteral("24 Hours prior to Midnight")};
    // Captions of the sun rows, set by the day processing.
    Label Label22{QStringLiteral("Sunrise today")}, Label23{QStringLiteral("Sunset today")},
        Label24{QStringLiteral("Sunrise tomorrow")}, Label25{QStringLiteral("Sunset tomorrow")},
        Label27{QStringLiteral("Civil twilight starts")}, Label28{QStringLiteral("Civil twilight ends")};
    // Shown in place of the sun rows while no location is set.
    Label Label26{QStringLiteral("Sunrise and Sunset data are not available as no location has been entered"),
                  colors::Black, false};
};
