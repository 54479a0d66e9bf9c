#pragma once
// The station link's owner: the state the link decodes into and shows (the
// reading as texts and numbers, the station's clock, the link's own state,
// current conditions, sensor and alarm state, the rain ring, the windows'
// live texts, the uptime) and the calls it makes into the subsystems above
// it. The program holds one; its contexts refer to these members.
#include "station/StationContext.h"
#include "station/StationDisplay.h"
#include "station/StationReading.h"
#include "station/StationState.h"
#include "station/Uptime.h"

struct StationOwner {
    ReadingTexts reading;
    StationReading decoded;  // the same reading as numbers
    StationClock clock;
    StationLinkState link;
    CurrentConditions cc;
    SensorStatus sensors;
    AlarmState alarm;
    RainLastHourRing rainRing;
    MainWindowLive live;
    BigWindowTexts big;
    AdditionalTexts additional;
    Uptime uptime;
    StationHooks hooks;  // filled by app/
};
