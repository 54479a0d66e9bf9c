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

}  // namespace graphs
