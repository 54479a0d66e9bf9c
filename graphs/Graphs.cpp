#include "graphs/Graphs.h"

#include "graphs/GraphsContext.h"
#include "station/RainLastHour.h"

void SaveGraphData(GraphsContext& p)
{
    p.busy.savingrafs = false;
}

void gPicture1_Click(GraphsContext&, int) {}

void SetGraphScales(GraphsContext&) {}

void updategraphs(GraphsContext& p)
{
    // The point takes the gust peak of its minute.
    p.station.cc.peakgust = 0;
    // Set although nothing is drawn yet: the rest of the program waits for it.
    p.run.GraphsDisplayed = true;
}

void loadgrafdata(GraphsContext& p)
{
    // Nothing is stored yet: the load adds the current minute's point itself.
    updategraphs(p);
    CalcRainLastHour(p.station);
    // Set although nothing was loaded: the status label and the day
    // processing wait for them.
    p.graph.grafsjustloaded = true;
    p.graph.havegrafdata = true;
}

void GrFailTimer_Timer(GraphsContext&) {}

void showGraphPanels(GraphsContext& p, bool shown)
{
    GraphPanels& g = p.panels;
    for (int i = 0; i < 6; ++i) {
        g.gPicture1[i] = shown;
        g.gLabel12[i].Visible = shown;
    }
    g.Label22.Visible = g.Label23.Visible = g.Label24.Visible = shown;
    g.gLabel13.Visible = g.gLabel14.Visible = shown;
    g.Label25.Visible = !shown;
    p.menus.mnuInGraphs.Enabled = shown;
    p.busy.GraphDrawing = shown;
    p.display.DrwGrafs = !shown;
}
