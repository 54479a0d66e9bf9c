#pragma once
// The graph watchdog: GrFailTimer ticks every 10 s and catches up a point
// when the minute updates have stopped.
#include "graphs/GraphState.h"

namespace graphs {

// One tick (GrFailTimer_Timer): counts the tick once start-up has drawn the
// graphs; true on the ninth tick without an update (unless a file was just
// loaded), when the caller must add a point now: updategraphs, then
// CalcRainLastHour.
bool GrFailTimer_Timer(GraphState& g, bool fullystarted, bool GraphsDisplayed);

// How many of the coming ticks can only count (none of them can add a point)
// while the count runs (counting: start-up has drawn the graphs); 0 when it
// does not run, since what a tick does then is not known ahead.
int quietWatchdogTicks(const GraphState& g, bool counting);

}  // namespace graphs
