#pragma once
// The desktop's owner: the display windows' own state (the big-text and
// additional windows, the unit converter, the about box, the days-since-rain
// editor), the mark of the user's restore of the window, and the sequences
// of app/ its commands start. It hands out the contexts of the windows that
// work on its own state.
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "ui/AboutWindow.h"
#include "ui/AdditionalModel.h"
#include "ui/BigWindowModel.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/UiContext.h"
#include "ui/UnitConverter.h"

#include <memory>

struct DesktopOwner {
    BigWindowModel bigWindow;
    AdditionalWindowModel additionalWindow;
    UnitConverterModel conv;  // the unit pop-up
    AboutWindowModel about;
    EditDsrModel editDSR;
    bool manrestored = false;  // the user brought the window back after start
    DesktopCalls calls;  // filled by app/
    LogViewerJobs logViewerJobs;  // the viewers' waits and the prune's copy

    platform::Timer BIGTimer1;  // OstrelBIG.Timer1: the cyclic line, every 5000 ms
    std::unique_ptr<platform::clsTrayIcon> TrayIcon;

    // The contexts of the windows that work on this owner's state and the
    // window system, with the few references they take besides.
    TrayContext tray(WindowSystem& windows) { return {windows, TrayIcon, manrestored}; }
    LargeTextContext largeText(WindowSystem& windows, const ShownReadings& readings)
    {
        return {windows, readings, bigWindow, BIGTimer1, TrayIcon, manrestored};
    }
    AboutContext aboutWindow(WindowSystem& windows, const clsIniFile& IniFile) { return {windows, IniFile, about}; }
};
