#pragma once
// What the station link works on: its own state, the settings and unit
// factors it reads, the program's run and busy flags, the windows, the serial
// port and timers it drives, and the calls it makes into the subsystems above
// it (StationHooks). app/ builds one and hands it to every station routine.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/MainMenus.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "station/AlarmSettings.h"
#include "station/BlockPipeline.h"
#include "station/JobActivity.h"
#include "station/RainLastHour.h"
#include "station/StationDisplay.h"
#include "station/StationReading.h"
#include "station/StationState.h"
#include "station/Uptime.h"

#include <QByteArray>
#include <functional>
#include <vector>

// The station link's calls into the subsystems above it; app/ fills them.
// The dispatcher hands each decoded reading (StationContext::decoded) to
// these lists at fixed points of the record's decoding, so every consumer
// sees the reading exactly where it always has.
struct StationHooks {
    // A block's time group has given a valid station date, before the rest of
    // its groups: the UTC texts.
    BlockPipeline afterStationTime;
    // A separate wind record's wind has been applied, before its wind chill
    // is made: today's gust and chill (the chill the record finds is the
    // previous reading's), then the wind history.
    BlockPipeline afterWindRecord;
    // A block's last group has been applied: the per-block processing
    // (ProcessBlock), in order.
    BlockPipeline afterBlock;
    // Each record's bytes once its decoder has returned, accepted or not (the
    // LAN relay); the framing runs them, a LAN client never.
    std::vector<std::function<void(const QByteArray&)>> afterRecord;
};

struct StationContext {
    const ProgramSettings& settings;
    const AlarmSettings& alarms;
    DisplaySettings& display;  // an alarm unticks "Minimize after start" (Hide)
    const UnitState& units;
    const MainFields& fields;  // the month names
    const clsIniFile& IniFile;  // the uptime reads [Main] UpTime
    Uptime& uptime;             // ... and keeps it between blocks
    RunState& run;
    JobActivity busy;  // the jobs above, read only
    WindowSystem& windows;
    ErrorPolicyHost& policy;
    platform::CommPort& MSComm1;

    ReadingTexts& reading;
    StationReading& decoded;  // the same reading as numbers
    StationClock& clock;
    StationLinkState& link;
    CurrentConditions& cc;
    SensorStatus& sensors;
    AlarmState& alarm;
    RainLastHourRing& rainRing;
    RainRingPosition rain;  // the ring's place in the rain accounting
    MainWindowLive& live;
    BigWindowTexts& big;
    AdditionalTexts& additional;
    MainMenus& menus;
    ButtonBar& buttons;
    const bool& havegrafdata;  // the graphs have loaded their store (status label)
    const bool& graphsDisplayed;  // the graphs have been drawn (the buttons they hold back)
    const bool& manrestored;      // the user brought the window back after start

    platform::Timer& Timer2;      // resets the status label and data lamp
    platform::Timer& TimAlarm;    // ends the alarm display
    platform::Timer& TimComFail;  // the serial watchdog
    platform::Timer& TimLog;      // the data log, started by start-up completion
    platform::Timer& GrFailTimer; // the graph watchdog, started by every block
    OutputTimers outputTimers;

    StationHooks& hooks;
};
