#pragma once
// The sun-time step of the day processing: today's and tomorrow's sunrise and
// sunset, today's civil twilight, solar noon and the two day lengths, for the
// computer's day, as the additional window, the large-text window and the
// templates show them.
#include "core/Controls.h"
#include "core/Settings.h"
#include "platform/TimeZone.h"
#include "records/DayState.h"
#include "records/Sunrise.h"

#include <QDateTime>

// The additional window's sun rows and the large-text window's sun items.
struct SunDisplay {
    TextBox TxtSunrise, TxtSunset, TxtSunriseTom, TxtSunsetTom, txtTwiStart, txtTwiEnd;
    TextBox Text18, Text19, Text20;  // solar noon, length of day, length of visible light
    Label Label22, Label23, Label24, Label25, Label27, Label28;
    Label Label29{QStringLiteral("Solar noon")};
    Label Label30{QStringLiteral("Length of day")};
    Label Label31{QStringLiteral("Length of visible light")};
    Label Label26{QStringLiteral("Sunrise and Sunset data are not available as no location has been entered"),
                  colors::Black, false};
    QString DisSunrise, DisSunset;  // OstrelBIG's cyclic items
};

struct SunInputs {
    const LocationSettings& location;  // "999" = no location
    QDateTime dtvar;                   // the reading's station time: judges "was" and "will be"
    QDateTime now;                     // the computer's date and time: the day computed
    platform::TimeZoneInformation zone;
};

// "9 h 47 m" for 587 minutes.
QString lengthText(int minutes);

void UpdateSunTimes(const SunInputs& in, clsSunrise& SunCalc, SunTimes& sun, SunDisplay& d);
