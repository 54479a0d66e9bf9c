/*
 * Counts ticks once started with graphs shown; above eight, unless just loaded, clears the count
 * and requests a point.
 */
#include "graphs/GraphWatchdog.h"

namespace graphs {

bool GrFailTimer_Timer(GraphState& g, bool fullystarted, bool GraphsDisplayed)
{
    if (fullystarted && GraphsDisplayed)
        ++g.MissedGraph;
    if (g.MissedGraph > 8 && !g.grafsjustloaded) {
        g.MissedGraph = 0;
        return true;
    }
    return false;
}

}  // namespace graphs
