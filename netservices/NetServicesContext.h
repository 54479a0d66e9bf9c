#pragma once
// What the e-mail, weather-network and internet-settings code works on: the
// internet dialog's state, the alarm state it mails, the busy flags and
// lamps of its jobs, the dialog locks, the timers it pauses, and the settings
// and fields it reads. app/ builds one and hands it to every routine here.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/OutputTimers.h"
#include "core/RunState.h"
#include "core/SetupFlags.h"
#include "core/Settings.h"
#include "netservices/InternetDialogState.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "station/StationDisplay.h"
#include "station/StationState.h"

struct NetServicesContext {
    const ProgramSettings& settings;
    const MainFields& fields;
    const clsIniFile& IniFile;
    RunState& run;
    ActivityFlags& busy;
    AlarmState& alarm;
    const StationClock& clock;
    InternetDialogState& internetDialog;
    SettingsDialogLocks& dialogLocks;
    UnitsChangeFlags& unitsChange;
    MainWindowLive& live;  // the e-mail and weather-network lamps
    WindowSystem& windows;
    ErrorPolicyHost& policy;
    platform::Timer& TimComFail;
    OutputTimers outputTimers;
};
