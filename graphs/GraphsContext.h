#pragma once
// What the graphs work on: their buffers and panels, the station link's
// readings and rain ring, the rain accounts of the day records, the display
// switches they tick and the menus and buttons they enable. app/ builds one
// and hands it to every graph routine.
#include "graphs/GraphPanels.h"
#include "graphs/GraphState.h"
#include "records/DayState.h"
#include "station/StationContext.h"

struct GraphsContext {
    StationContext& station;  // the readings, the gust peak, the rain ring
    GraphState& graph;
    GraphPanels& panels;
    RainAccounting& rain;
    DisplaySettings& display;  // the Display menu's graph ticks (DrwGrafs, InGraphs)
    MainMenus& menus;
    ButtonBar& buttons;
    RunState& run;
    ActivityFlags& busy;
};
