#pragma once
// What the desktop front end works on: everything its windows show (the
// readings, the day records, the graphs' panels, the menus and buttons), the
// windows' own state, the settings its switches flip, the subsystems its
// commands drive, and the sequences of app/ it starts (DesktopCalls). app/
// builds one and hands it to every window and command.
#include "core/ErrorPolicy.h"
#include "core/IniFile.h"
#include "core/MainFields.h"
#include "core/MainMenus.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "core/StatusMessage.h"
#include "core/Units.h"
#include "graphs/GraphsContext.h"
#include "lan/SyncProgress.h"
#include "netservices/InternetDialogContext.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/WindowSystem.h"
#include "publish/FtpDebugModel.h"
#include "publish/PublishState.h"
#include "records/DayRecordsContext.h"
#include "setup/SetupContext.h"
#include "ui/AdditionalModel.h"
#include "ui/BigWindowModel.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/UnitConverter.h"
#include "ui/AboutWindow.h"

#include <functional>
#include <memory>

// The sequences of app/ that the desktop's commands and the main window start.
struct DesktopCalls {
    std::function<void()> initprog;        // the configuration load
    std::function<void()> mnuExit1_Click;  // the Exit command
    std::function<void()> Form_Unload;     // the desktop closes the main window
    std::function<void()> Form_Resize;     // the main window's size or state changed
    // The Reports menu's monthly summaries: of an almanac file the user
    // chooses, and of the current month.
    std::function<void()> mnuAlMonth_Click;
    std::function<void()> mnuAutoReport_Click;
};

struct UiContext {
    ProgramSettings& settings;
    const clsIniFile& IniFile;
    const UnitState& units;
    MainFields& fields;
    RunState& run;
    const bool& uloadftpbusy;  // an FTP upload runs: the dialog waits do not sleep
    WindowSystem& windows;
    ErrorPolicyHost& policy;
    std::unique_ptr<platform::clsTrayIcon>& TrayIcon;

    // What the windows show.
    CurrentConditions& cc;
    MainWindowLive& live;
    BigWindowTexts& big;
    AdditionalTexts& additional;
    const RainLastHourRing& rainRing;
    MainMenus& menus;
    ButtonBar& buttons;
    DayExtremes& ext;
    RainAccounting& rain;
    RainCaptions& rainCaptions;
    GraphState& graph;
    FtpDebugWindowModel& ftpDebug;
    StatusWindowModel& statusWindow;
    const publish::PublishState& publishing;  // Exit waits for the local save

    // The windows' own state.
    BigWindowModel& bigWindow;
    AdditionalWindowModel& additionalWindow;
    UnitConverterModel& conv;
    AboutWindowModel& about;
    EditDsrModel& editDSR;
    bool& manrestored;  // the user brought the window back after start

    platform::Timer& TimDisplay;
    platform::Timer& BIGTimer1;  // OstrelBIG.Timer1: the cyclic line, every 5000 ms
    platform::Timer& TimComFail;

    // The subsystems its windows and commands drive.
    SetupContext& setup;
    InternetDialogContext& internet;
    DayRecordsContext& records;
    GraphsContext& graphs;
    DesktopCalls& calls;
    lan::SyncProgress& syncProgress;  // SyncProgressWindow's log
};
