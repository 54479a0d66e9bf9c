#pragma once
// What the graphs work on: their store and panels, the station link's
// readings, clock, rain ring and main-window texts (with the settings, unit
// texts, run and busy flags, menus and buttons it carries), the LAN
// synchronisation flag and the window that shows them. app/ builds one and
// hands it to every graph routine.
#include "graphs/GraphState.h"
#include "graphs/GraphView.h"
#include "station/StationContext.h"

struct GraphsContext {
    StationContext& station;
    GraphState& graph;
    const bool& syncing;       // a LAN client's synchronisation runs: no graph update
    graphs::GraphView*& view;  // the main window's panels, or nullptr
};
