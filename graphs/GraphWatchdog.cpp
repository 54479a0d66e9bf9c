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

int quietWatchdogTicks(const GraphState& g, bool counting)
{
    // A tick acts only once it has taken the count past 8.
    return counting && g.MissedGraph < 8 ? 8 - g.MissedGraph : 0;
}

}  // namespace graphs
