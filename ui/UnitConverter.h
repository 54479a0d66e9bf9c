#pragma once
// Form Ostrelconv.
// The value boxes' behaviours: pointing at a box opens the unit-conversion
// pop-up Ostrelconv (a small borderless rounded window beside the box) when
// the Display switch "Show conversion pop-ups" is on;
// clicking a box takes back its alarm highlighting and moves the focus off it.
#include "core/Controls.h"
#include "core/Settings.h"
#include "graphs/GraphState.h"
#include "platform/WindowSystem.h"
#include "records/DayState.h"
#include "station/ReadingEvents.h"
#include "station/StationState.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QWidget;

struct UnitConverterModel {
    Label Label2;  // the title
    Label Label1;  // the values, one unit per line, CR LF separated
    // The place the hover handlers set beside their box, screen pixels.
    // Never reset: the last place set stays until the next hover.
    double bleft = 0;
    qint16 btop = 0;
    bool placed = false;  // a hover has set bleft and btop
    // Where the window was put when it last became active (screen pixels),
    // and the rounded rectangle within it that is the visible window.
    QRect geometry;
    QRect shape;
};

// What the value boxes' behaviours and the pop-up work on: the boxes (and the
// station-unit texts beside them), the switch, the pop-up's own state.
struct UnitConverterContext {
    const ProgramSettings& settings;
    WindowSystem& windows;
    UnitConverterModel& conv;
    CurrentConditions& cc;
    DayExtremes& ext;
    const RainLastHourRing& rainRing;
    const GraphState& graph;  // a click moves the focus while the graphs are shown
    ReadingEvents& events;    // a click's taken-back highlighting is shown
};

// A pointer move over a box of the main window (named as the window names
// it: "Text2_0", "TxtHeatInd", ...), with the box's place on the screen and
// the screen's available area (both in screen pixels). Boxes without a
// pop-up are ignored.
void ValueBox_MouseMove(UnitConverterContext& p, const QString& box, const QRect& boxOnScreen,
                        const QRect& screenArea);
// Where the pop-up's visible rectangle (of size shown) goes for a box: right
// of it, or left of it where the right has no room, level with it, and
// inside the area.
QPoint unitPopupPlace(const QRect& box, const QSize& shown, const QRect& area);
// A click on a box: clears the alarm highlighting the box stands for. True
// when the focus is then to move to the main window's Picture1 (window in its
// normal state, graphs on show); false also for boxes without a click rule.
bool ValueBox_Click(UnitConverterContext& p, const QString& box);

// The pop-up becomes active: placed at its position (220, 120 before any
// box has set one) and shaped.
void Ostrelconv_Form_Activate(UnitConverterContext& p);
// Places, sizes and shapes the pop-up (all in pixels): moved to left, top;
// width + 200 twips wide and height + 800 twips high; the visible part is the
// rounded rectangle from (10, 10) to (width + 10, height + 10).
void Ostrelconv_MakeBalloonShape(UnitConverterContext& p, int left, int top, int width, int height);
// The pop-up lost the focus: the main window takes it when it can.
void Ostrelconv_Form_LostFocus(UnitConverterContext& p);

// The pop-up's window (for the desktop front end).
QWidget* newUnitConverter(UnitConverterContext& p);
