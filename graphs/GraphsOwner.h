#pragma once
// The graphs' owner: the graph store and state, and the main window's panels
// once the window exists.
#include "graphs/GraphState.h"
#include "graphs/GraphView.h"
#include "platform/Timer.h"

struct GraphsOwner {
    GraphState graph;
    graphs::GraphView* view = nullptr;  // the main window's panels, or nullptr
    platform::Timer GrFailTimer;        // the graphs' watchdog and sample point
};
