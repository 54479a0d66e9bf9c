#pragma once
// The station link on its own: the state it works on, the serial port, the
// timers it drives and the context it is handed, without the rest of the
// program. Members carry the program's names, so a station test reads the
// same on either. The calls into the subsystems above stay empty.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/MainMenus.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/CommPort.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "station/AlarmSettings.h"
#include "station/StationOwner.h"

#include <QString>
#include <memory>

struct StationRig {
    explicit StationRig(std::unique_ptr<platform::CommPort> port);

    WindowSystem& windows() { return windows_; }
    ErrorPolicyHost& policy() { return policy_; }

    WindowSystem windows_;  // without widgets
    ErrorPolicyHost policy_;

    clsIniFile IniFile;
    ProgramSettings settings;
    AlarmSettings alarmSettings;
    UnitState units;
    MainFields fields;
    MainMenus menus;
    ButtonBar buttons;
    StationOwner stationLink;
    RunState run{.fullystarted = stationLink.link.fullystarted};

    // What the link reads or moves of the day records and the graphs.
    struct RainRing {
        int rgcount = 0;
        int rgsamples = 0;
    } rain;
    // The long jobs' rules and the timers of the subsystems above, where the
    // program keeps them.
    JobRules jobRules;
    struct {
        platform::Timer TimLog;
    } dayRecords;
    struct {
        platform::Timer GrFailTimer;
    } graphing;
    struct {
        platform::Timer TimerFTP, TimUI;
    } publishing;
    struct {
        platform::Timer timWU;
    } netServices;
    bool havegrafdata = false;
    bool graphsDisplayed = false;
    bool manrestored = false;

    StationContext station = stationLink.contexts({
        .settings = settings, .display = settings.display, .alarms = alarmSettings, .units = units, .fields = fields,
        .IniFile = IniFile, .run = run, .jobs = jobRules, .windows = windows_, .policy = policy_,
        .rain = {rain.rgcount, rain.rgsamples}, .menus = menus, .buttons = buttons,
        .havegrafdata = havegrafdata, .graphsDisplayed = graphsDisplayed, .manrestored = manrestored,
        .TimLog = dayRecords.TimLog, .GrFailTimer = graphing.GrFailTimer,
        .outputTimers = {publishing.TimerFTP, netServices.timWU, publishing.TimUI}});
};
