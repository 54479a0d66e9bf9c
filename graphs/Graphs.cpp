#include "graphs/Graphs.h"

#include "core/Program.h"
#include "station/RainLastHour.h"

void SaveGraphData(Program& p)
{
    p.busy.savingrafs = false;
}

void gPicture1_Click(Program&, int) {}

void SetGraphScales(Program&) {}

void updategraphs(Program& p)
{
    // The point takes the gust peak of its minute.
    p.cc.peakgust = 0;
    p.run.GraphsDisplayed = true;
}

void loadgrafdata(Program& p)
{
    // Nothing is stored yet: the load adds the current minute's point itself.
    updategraphs(p);
    CalcRainLastHour(p);
    p.graph.grafsjustloaded = true;
    p.graph.havegrafdata = true;
}

void GrFailTimer_Timer(Program&) {}
