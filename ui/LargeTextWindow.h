#pragma once
// Form OstrelBIG.
// The large-text window: the station's date and time, outdoor temperature
// and humidity, gust and average wind, barometer and trend in large letters
// across almost the whole screen, and the cyclic line (ui/CyclicLine.h). The
// boxes show the readings, set when they change; the cyclic line's text is
// the item's of its last tick (ui/BigWindowModel.h). It keeps every control in proportion as it is resized.
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "platform/WindowSystem.h"
#include "station/StationDisplay.h"
#include "ui/BigWindowModel.h"
#include "ui/ShownReadings.h"

#include <QRect>
#include <memory>

class QWidget;

// What the large-text window works on: the readings it shows, its own state
// and timer, and the tray it brings the main window back from.
struct LargeTextContext {
    WindowSystem& windows;
    ShownReadings readings;
    BigWindowModel& bigWindow;
    platform::Timer& BIGTimer1;  // the cyclic line, every 5000 ms
    std::unique_ptr<platform::clsTrayIcon>& TrayIcon;
    bool& manrestored;  // the user brought the window back after start
};

// Design client size, twips.
constexpr int kBigDesignWidthTwips = 11775;
constexpr int kBigDesignHeightTwips = 8055;

// The window is loaded: the cycle starts at item 1, its timer runs from now
// on, both buttons show.
void OstrelBIG_Form_Load(LargeTextContext& p);
// Where the load puts the window (pixels) on a screen: 100 twips narrower
// than the screen and 450 twips shorter, 10 twips from its top.
QRect OstrelBIG_loadGeometry(const QRect& screen, double twipsPerPixelX, double twipsPerPixelY);

// "&Hide" (button "Close Window"): click; brings the main window back from
// the tray (marking it restored) or from the minimised state; hides this one.
void OstrelBIG_mnuBigHide_Click(LargeTextContext& p);
// "&Cyclic Display": click; this window is disabled and the cyclic-display
// settings window shown (its Done enables this one again).
void OstrelBIG_mnuMarquee_Click(LargeTextContext& p);
// The buttons: 0 Hide, 1 Cyclic Display, other indices nothing.
void OstrelBIG_fbb_Click(LargeTextContext& p, int index);
// The mouse moves over the window's own background: both buttons show,
// except at a point whose x and y are both 0 or less, which hides them.
void OstrelBIG_Form_MouseMove(LargeTextContext& p, int x, int y);

QWidget* newLargeTextWindow(LargeTextContext& p);
