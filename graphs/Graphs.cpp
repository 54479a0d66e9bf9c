#include "graphs/Graphs.h"

#include "app/Program.h"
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

void showGraphPanels(Program& p, bool shown)
{
    MainWindowModel& f = p.form1;
    for (int i = 0; i < 6; ++i) {
        f.gPicture1[i] = shown;
        f.gLabel12[i].Visible = shown;
    }
    f.Label22.Visible = f.Label23.Visible = f.Label24.Visible = shown;
    f.gLabel13.Visible = f.gLabel14.Visible = shown;
    f.Label25.Visible = !shown;
    f.menus.mnuInGraphs.Enabled = shown;
    p.busy.GraphDrawing = shown;
    p.settings.display.DrwGrafs = !shown;
}
