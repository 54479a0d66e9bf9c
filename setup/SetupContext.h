#pragma once
// What the setup dialogs work on: the live settings they hold and store, the
// dialogs' own state, the change flags and locks they share with the
// subsystems below, and the readings, day records and timers their rules
// touch (the alarm display's boxes, the day reset, the rain captions, the
// data-log count, the output timers). app/ builds one and hands it to every
// setup routine and dialog.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/SetupFlags.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/Timer.h"
#include "platform/Winsock.h"
#include "platform/WindowSystem.h"
#include "records/DataLog.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "setup/DialogStates.h"
#include "station/AlarmSettings.h"
#include "station/ReadingEvents.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

struct SetupContext {
    ProgramSettings& settings;  // the dialogs' controls are the live settings
    AlarmSettings& alarms;      // ... the Alarms dialog's too
    const clsIniFile& IniFile;
    const UnitState& units;
    MainFields& fields;  // FTPPort, alRollInterval
    const RunState& run;
    WindowSystem& windows;
    ErrorPolicyHost& policy;

    CommsDialogState& commsDialog;
    UnitsDialogState& unitsDialog;
    AlarmsDialogState& alarmsDialog;
    LocationDialogState& locationDialog;
    UnitsChangeFlags& unitsChange;
    SettingsDialogLocks& dialogLocks;

    const StationClock& clock;
    CurrentConditions& cc;         // the alarm display's boxes
    RainLastHourRing& rainRing;    // the rain box of a new unit
    ReadingEvents& events;         // the windows are told of both
    DayExtremes& ext;
    RainCaptions& rainCaptions;
    records::DataLogState& dataLog;

    OutputTimers outputTimers;
    platform::Timer& TimAlarm;
    platform::Winsock& DATAsock;  // a LAN client's data socket, bound again by Done
};
