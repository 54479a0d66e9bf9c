#pragma once
// The desktop's owner: the display windows' own state (the big-text and
// additional windows, the unit converter, the about box, the days-since-rain
// editor) and the sequences of app/ its commands start.
#include "ui/AboutWindow.h"
#include "ui/AdditionalModel.h"
#include "ui/BigWindowModel.h"
#include "ui/DaysSinceRainEditor.h"
#include "ui/UiContext.h"
#include "ui/UnitConverter.h"

struct DesktopOwner {
    BigWindowModel bigWindow;
    AdditionalWindowModel additionalWindow;
    UnitConverterModel conv;  // the unit pop-up
    AboutWindowModel about;
    EditDsrModel editDSR;
    DesktopCalls calls;  // filled by app/
};
