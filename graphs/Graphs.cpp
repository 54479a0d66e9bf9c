#include "graphs/Graphs.h"

#include "core/Program.h"

void SaveGraphData(Program& p)
{
    p.busy.savingrafs = false;
}

void gPicture1_Click(Program&, int) {}

void SetGraphScales(Program&) {}

void updategraphs(Program&) {}

void loadgrafdata(Program&) {}

void GrFailTimer_Timer(Program&) {}
