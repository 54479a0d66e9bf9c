#pragma once
// Form OstrelBIG.
// The large-text window: the station's date and time, outdoor temperature
// and humidity, gust and average wind, barometer and trend in large letters
// across almost the whole screen, and the cyclic line (ui/CyclicLine.h). The
// decoders write its boxes and item texts (ui/BigWindowModel.h); it only
// shows them. It keeps every control in proportion as it is resized.
#include <QRect>

struct UiContext;
class QWidget;

// Design client size, twips.
constexpr int kBigDesignWidthTwips = 11775;
constexpr int kBigDesignHeightTwips = 8055;

// The window is loaded: the cycle starts at item 1, its timer runs from now
// on, both buttons show.
void OstrelBIG_Form_Load(UiContext& p);
// Where the load puts the window (pixels) on a screen: 100 twips narrower
// than the screen and 450 twips shorter, 10 twips from its top.
QRect OstrelBIG_loadGeometry(const QRect& screen, double twipsPerPixelX, double twipsPerPixelY);

// "&Hide" (button "Close Window"): click; brings the main window back from
// the tray (marking it restored) or from the minimised state; hides this one.
void OstrelBIG_mnuBigHide_Click(UiContext& p);
// "&Cyclic Display": click; this window is disabled and the cyclic-display
// settings window shown (its Done enables this one again).
void OstrelBIG_mnuMarquee_Click(UiContext& p);
// The buttons: 0 Hide, 1 Cyclic Display, other indices nothing.
void OstrelBIG_fbb_Click(UiContext& p, int index);
// The mouse moves over the window's own background: both buttons show,
// except at a point whose x and y are both 0 or less, which hides them.
void OstrelBIG_Form_MouseMove(UiContext& p, int x, int y);

QWidget* newLargeTextWindow(UiContext& p);
