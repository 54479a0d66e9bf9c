#pragma once
// Form OstrelAdditional.
// The additional-data window: today's and yesterday's extra extremes, the
// calculated wet-bulb and cloud-base values, the rain statistics, the sun
// data and the program's start and running time. Its boxes (the model in
// ui/AdditionalModel.h) are written whether or not the window is shown; the
// window is only ever hidden.
#include "core/MainMenus.h"
#include "core/RunState.h"
#include "core/Units.h"
#include "platform/WindowSystem.h"
#include "records/DayState.h"
#include "records/RainCaptions.h"
#include "records/SunTexts.h"
#include "ui/AdditionalModel.h"
#include "ui/ShownReadings.h"

class QWidget;

// What the window works on: its boxes and captions, the main window's
// Additional and Reports buttons, and the rain and sun texts it copies.
struct AdditionalWindowContext {
    const RunState& run;
    WindowSystem& windows;
    ShownReadings readings;  // the extremes, the wet bulb, the cloud base and the running time
    AdditionalTexts& additional;
    AdditionalWindowModel& additionalWindow;
    ButtonBar& buttons;
    const RainAccounting& rain;
    const RainCaptions& rainCaptions;
    const SunDisplay& sunDisplay;
    const UnitState& units;
};

// The window is loaded: the same fills as on activation, without the
// open flag and the focus.
void OstrelAdditional_Form_Load(AdditionalWindowContext& p);
// The window becomes active: marks it open and, once start-up is complete,
// disables the main window's Additional and Reports buttons, copies the
// column captions and shows the days since rain and the last rain. True when
// the keyboard focus is then to move to the window's Picture1.
bool OstrelAdditional_Form_Activate(AdditionalWindowContext& p);
// "&Hide" and the button "Close Window": click, the two buttons enabled
// again, the open flag cleared, the window hidden.
void OstrelAdditional_mnuHide_Click(AdditionalWindowContext& p);
void OstrelAdditional_fb1_Click(AdditionalWindowContext& p);
// txtDSR and txtAmtLastRain from the rain accounting (DaySinceRain; LastRain,
// a blank and the rain unit text).
void OstrelAdditional_showLastRain(AdditionalTexts& additional, const RainAccounting& rain, const UnitState& units);

// "2 Days 1 Hour 0 Minutes" for a number of minutes.
QString uptimeText(qint64 minutes);

QWidget* newAdditionalDataWindow(AdditionalWindowContext& p);
