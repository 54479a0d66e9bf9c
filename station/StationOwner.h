#pragma once
// The station link's owner: the state the link decodes into and shows (the
// latest record's numbers, the station's clock, the link's own state, the
// current conditions, sensor and alarm state, the rain ring, the main
// window's caption and gauge, the uptime) and the calls it makes into the
// subsystems above it. The program holds one and takes the link's narrow contexts from it.
#include "core/JobRules.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "station/PortRetry.h"
#include "station/StationContext.h"
#include "station/StationDisplay.h"
#include "station/StationReading.h"
#include "station/StationState.h"
#include "station/Uptime.h"

#include <memory>

// What the program lends the station link besides the owner's own state.
struct StationLent {
    const ProgramSettings& settings;
    DisplaySettings& display;  // the settings' display part, which an alarm changes
    const AlarmSettings& alarms;
    const UnitState& units;
    const MainFields& fields;
    const clsIniFile& IniFile;
    const RunState& run;
    const JobRules& jobs;
    WindowSystem& windows;
    ErrorPolicyHost& policy;
    RainRingPosition rain;
    MainMenus& menus;
    ButtonBar& buttons;
    const bool& havegrafdata;
    const bool& graphsDisplayed;
    const bool& manrestored;
    platform::Timer& TimLog;
    platform::Timer& GrFailTimer;
    OutputTimers outputTimers;
};

struct StationOwner {
    // port: the serial port the link reads.
    explicit StationOwner(std::unique_ptr<platform::CommPort> port) : MSComm1(std::move(port)) {}

    StationReading decoded;  // the latest record's numbers
    StationClock clock;
    StationLinkState link;
    CurrentConditions cc;
    SensorStatus sensors;
    AlarmState alarm;
    RainLastHourRing rainRing;
    MainWindowLive live;
    Uptime uptime;
    ReadingEvents events;
    StationHooks hooks;  // filled by app/

    // The main window's timers the link drives, and the serial port:
    // declared last, so they go before the state their handlers reach.
    platform::Timer TimComFail;  // the link watchdog
    platform::Timer Timer2;      // resets the status label and data lamp
    platform::Timer TimAlarm;    // ends the alarm display
    platform::Timer PortRetry;   // opens a lost serial device again
    PortRetryState portRetryState;
    std::unique_ptr<platform::CommPort> MSComm1;
    int CommPort = 1;  // COM1..COM4; kept when no port option is selected
    quint32 portRests = 0;  // the configuration loads' rests between the port's two opens

    // The decoding state, the display sink and the link control over this
    // owner's state and what the program lends.
    StationContext contexts(const StationLent& lent);
    // The retry of a lost serial device.
    PortRetryContext portRetry(const RunState& run, const CommsSettings& comms)
    {
        return {*MSComm1, CommPort, link, TimComFail, PortRetry, clock, run, comms, portRetryState};
    }
};
