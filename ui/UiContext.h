#pragma once
// What the desktop front end works on: the main window's and its commands'
// context, and each other window's narrow context (declared beside it), with
// the sequences of app/ the commands start (DesktopCalls).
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
#include "ui/AboutWindow.h"
#include "ui/AdditionalDataWindow.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/FtpDebugWindow.h"
#include "ui/LargeTextWindow.h"
#include "ui/LogViewers.h"
#include "ui/MarqueeSettings.h"
#include "ui/Switches.h"
#include "ui/TrayAndFocus.h"
#include "ui/UnitConverter.h"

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

// The desktop's contexts, as the DesktopOwner hands them out: what the main
// window and its command table work on, and each other window's own narrow
// context. The window registry hands each window its part.
struct UiContext {
    // The main window and its commands.
    ProgramSettings& settings;
    const clsIniFile& IniFile;
    MainFields& fields;
    const RunState& run;
    const bool& uloadftpbusy;  // an FTP upload runs: the dialog waits do not sleep
    WindowSystem& windows;
    CurrentConditions& cc;
    MainWindowLive& live;
    MainMenus& menus;
    ButtonBar& buttons;
    DayExtremes& ext;
    RainCaptions& rainCaptions;
    GraphState& graph;
    FtpDebugWindowModel& ftpDebug;              // the FTP debug command starts the trace again
    const publish::PublishState& publishing;  // the Additional command waits for the local save
    platform::Timer& TimComFail;                // rests while a settings dialog is open
    DesktopCalls& calls;

    // The subsystems the commands and dialogs drive.
    SetupContext& setup;
    InternetDialogContext& internet;
    DayRecordsContext& records;
    GraphsContext& graphs;

    // The other windows and command groups, each with its own context.
    AdditionalWindowContext additionalData;
    LargeTextContext largeText;
    MarqueeContext marquee;  // the cyclic line and its settings window
    UnitConverterContext unitConverter;
    DsrEditorContext dsrEditor;
    AboutContext aboutWindow;
    FtpDebugContext ftpDebugWindow;
    LogViewersContext logViewers;
    SwitchesContext switches;
    TrayContext tray;
    const StatusWindowModel& statusWindow;  // StatusMessageWindow
    lan::SyncProgress& syncProgress;        // SyncProgressWindow's log
};
