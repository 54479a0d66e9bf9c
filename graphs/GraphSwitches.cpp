#include "graphs/GraphSwitches.h"

#include "core/IniFile.h"
#include "graphs/PanelSwitching.h"

namespace graphs {
namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

const QString Main = QStringLiteral("Main");

}  // namespace

const QString GraphsDisabledNotice = QStringLiteral(
    "The graph displays are currently disabled. Uncheck the \"Disable Graph Display\" item under \"Display\" "
    "in the main menu to re-enable the graph displays");

void applyGraphDisplayState(GraphState& g, bool& GraphDrawing, bool disabled)
{
    GraphDisplaySwitches& d = g.display;
    d.mnuDisableGraphs.Checked = disabled;
    d.panelsVisible = !disabled;
    GraphPanelLabels& l = g.panels;
    for (Label& c : l.gLabel12)
        c.Visible = !disabled;
    l.Label22.Visible = l.Label23.Visible = l.Label24.Visible = !disabled;
    l.gLabel13.Visible = l.gLabel14.Visible = !disabled;
    GraphDrawing = !disabled;
    d.Label25Visible = disabled;
    d.mnuInGraphs.Enabled = !disabled;
}

void applyIndoorValues(GraphState& g, bool on)
{
    g.display.mnuInGraphs.Checked = on;
    g.grmax = on ? 9 : 7;
}

GraphSwitchKeys readGraphSwitches(const clsIniFile& ini)
{
    GraphSwitchKeys k;
    k.DrwGrafs = ini.GetSetting(Main, QStringLiteral("DrwGrafs"), QStringLiteral("False")) == QLatin1String("True");
    k.InGraphs = ini.GetSetting(Main, QStringLiteral("InGraphs"), QStringLiteral("True")) == QLatin1String("True");
    return k;
}

void writeGraphSwitches(const clsIniFile& ini, const GraphState& g)
{
    ini.SaveSetting(Main, QStringLiteral("InGraphs"), flagText(g.display.mnuInGraphs.Checked));
    ini.SaveSetting(Main, QStringLiteral("DrwGrafs"), flagText(g.display.mnuDisableGraphs.Checked));
}

void applyGraphSwitches(GraphState& g, bool& GraphDrawing, const GraphSwitchKeys& keys)
{
    applyIndoorValues(g, keys.InGraphs);
    applyGraphDisplayState(g, GraphDrawing, keys.DrwGrafs);
}

void mnuDisableGraphs_Click(GraphState& g, bool& GraphDrawing)
{
    applyGraphDisplayState(g, GraphDrawing, !g.display.mnuDisableGraphs.Checked);
}

bool mnuInGraphs_Click(GraphState& g)
{
    if (!g.display.mnuInGraphs.Enabled)
        return false;
    applyIndoorValues(g, !g.display.mnuInGraphs.Checked);
    setLegends(g.panels, g.display.mnuInGraphs.Checked);
    return true;
}

}  // namespace graphs
