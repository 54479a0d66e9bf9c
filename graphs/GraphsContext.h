#pragma once
// What the graphs work on: their store and panels, the station link's
// readings, clock and rain ring (with the unit texts it carries), its display
// sink (main-window texts, settings, run flags, the long jobs' rules, menus
// and buttons), the LAN synchronisation flag and the window that shows them.
// app/ builds one and hands it to every graph routine.
#include "graphs/GraphState.h"
#include "graphs/GraphView.h"
#include "station/StationDecoding.h"
#include "station/StationDisplaySink.h"

struct GraphsContext {
    StationDecoding& station;
    StationDisplaySink& stationDisplay;
    GraphState& graph;
    const bool& syncing;       // a LAN client's synchronisation runs: no graph update
    graphs::GraphView*& view;  // the main window's panels, or nullptr
};
