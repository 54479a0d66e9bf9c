#pragma once
// What the desktop front end works on: the main window's context, its
// command table's, and each other window's narrow context (declared beside
// it), with the sequences of app/ the commands start (DesktopCalls).
#include "core/DialogWait.h"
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
#include "ui/ShownReadings.h"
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

// What the main window's construction and refresh work on: the models its
// widgets show, the main menus, the graphs it draws, and the unit pop-up its
// value boxes open.
struct MainWindowContext {
    const ProgramSettings& settings;  // the menus' check marks
    const RunState& run;
    WindowSystem& windows;
    ShownReadings readings;
    const MainWindowLive& live;
    const MainMenus& menus;
    const ButtonBar& buttons;
    const DayExtremes& ext;
    const RainCaptions& rainCaptions;
    DesktopCalls& calls;  // closing and resizing the window
    GraphsContext& graphs;
    UnitConverterContext& unitConverter;  // the value boxes' unit pop-up
};

// What the main window's command table works on: the dialog waits, the
// sequences of app/ the commands start, and the command groups' own contexts.
struct MainCommandsContext {
    WindowSystem& windows;
    DialogHost& dialogs;  // the settings dialogs shown as if modal
    DesktopCalls& calls;
    FtpDebugWindowModel& ftpDebug;              // the FTP debug command starts the trace again
    DayRecordsHooks& recordHooks;             // the month's figures the Additional command refreshes
    const bool& graphsDisplayed;              // a status-label click focuses the graphs
    LogViewersContext logViewers;
    SwitchesContext switches;
    TrayContext& tray;  // the Restore command
};

// The other windows' contexts, as the window registry hands each window its
// part when it first makes it, and what the desktop's windows bring back
// from the tray with.
struct UiContext {
    const RunState& run;
    WindowSystem& windows;
    TrayContext tray;
    SetupContext& setup;               // the settings dialogs (and the comment editors)
    InternetDialogContext& internet;  // the internet settings dialog
    AdditionalWindowContext additionalData;
    LargeTextContext largeText;
    MarqueeContext marquee;  // the cyclic line and its settings window
    UnitConverterContext unitConverter;
    DsrEditorContext dsrEditor;
    AboutContext aboutWindow;
    FtpDebugContext ftpDebugWindow;
    const StatusWindowModel& statusWindow;  // StatusMessageWindow
    lan::SyncProgress& syncProgress;        // SyncProgressWindow's log
};
