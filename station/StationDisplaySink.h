#pragma once
// Where the station link shows what it decodes: the main window's live state
// (status, lamps, caption, gauge), the news of changed readings for the
// windows, the menus and buttons it enables, the windows it opens, and the
// timers that put the status and the alarm colours back.
#include "core/JobRules.h"
#include "core/MainMenus.h"
#include "core/Settings.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"
#include "station/ReadingEvents.h"
#include "station/StationDisplay.h"

struct StationDisplaySink {
    const ProgramSettings& settings;
    DisplaySettings& display;  // an alarm unticks "Minimize after start" (Hide)
    bool& fullystarted;  // the link's mark, set by the first good block
    const JobRules& jobs;  // the long jobs above the link, read only
    WindowSystem& windows;

    MainWindowLive& live;
    MainMenus& menus;
    ButtonBar& buttons;
    const bool& havegrafdata;     // the graphs have loaded their store (status label)
    const bool& graphsDisplayed;  // the graphs have been drawn (the buttons they hold back)
    const bool& manrestored;      // the user brought the window back after start

    ReadingEvents& events;      // the windows are told of changed readings
    platform::Timer& Timer2;    // resets the status label and data lamp
    platform::Timer& TimAlarm;  // ends the alarm display
};
