#pragma once
// The station link's owner: the state the link decodes into and shows (the
// reading as texts and numbers, the station's clock, the link's own state,
// current conditions, sensor and alarm state, the rain ring, the windows'
// live texts, the uptime) and the calls it makes into the subsystems above
// it. The program holds one and takes the link's narrow contexts from it.
#include "station/JobActivity.h"
#include "station/StationContext.h"
#include "station/StationDisplay.h"
#include "station/StationReading.h"
#include "station/StationState.h"
#include "station/Uptime.h"

// What the program lends the station link besides the owner's own state.
struct StationLent {
    const ProgramSettings& settings;
    DisplaySettings& display;  // the settings' display part, which an alarm changes
    const AlarmSettings& alarms;
    const UnitState& units;
    const MainFields& fields;
    const clsIniFile& IniFile;
    const RunState& run;
    JobActivity busy;
    WindowSystem& windows;
    ErrorPolicyHost& policy;
    platform::CommPort& MSComm1;
    RainRingPosition rain;
    MainMenus& menus;
    ButtonBar& buttons;
    const bool& havegrafdata;
    const bool& graphsDisplayed;
    const bool& manrestored;
    platform::Timer& Timer2;
    platform::Timer& TimAlarm;
    platform::Timer& TimComFail;
    platform::Timer& TimLog;
    platform::Timer& GrFailTimer;
    OutputTimers outputTimers;
};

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

    // The decoding state, the display sink and the link control over this
    // owner's state and what the program lends.
    StationContext contexts(const StationLent& lent);
};
