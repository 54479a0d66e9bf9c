/*
 * Applies the Display menu's two graph switches: one hides or shows the panels, captions and
 * curves and greys out the indoor item, and the other sets how many series are drawn and ranged.
 */
#include "graphs/GraphSwitches.h"

#include "graphs/PanelSwitching.h"

namespace graphs {

const QString GraphsDisabledNotice = QStringLiteral(
    "The graph displays are currently disabled. Uncheck the \"Disable Graph Display\" item under \"Display\" "
    "in the main menu to re-enable the graph displays");

void applyGraphDisplayState(GraphState& g, GraphSwitchItems items, bool disabled)
{
    // items holds references, so these writes reach the live ticks and switches even though the
    // struct is passed by value.
    items.DrwGrafs = disabled;
    g.display.panelsVisible = !disabled;
    GraphPanelLabels& l = g.panels;
    for (Label& c : l.gLabel12)
        c.Visible = !disabled;
    l.Label22.Visible = l.Label23.Visible = l.Label24.Visible = !disabled;
    l.gLabel13.Visible = l.gLabel14.Visible = !disabled;
    items.GraphDrawing = !disabled;
    g.display.Label25Visible = disabled;
    items.mnuInGraphs.Enabled = !disabled;
}

void applyIndoorValues(GraphState& g, bool& InGraphs, bool on)
{
    InGraphs = on;
    // grmax 9 also makes PrepareGraphRanges share the indoor ranges; 7 leaves the indoor series
    // unranged.
    g.grmax = on ? 9 : 7;
}

void mnuDisableGraphs_Click(GraphState& g, GraphSwitchItems items)
{
    applyGraphDisplayState(g, items, !items.DrwGrafs);
}

bool mnuInGraphs_Click(GraphState& g, GraphSwitchItems items)
{
    if (!items.mnuInGraphs.Enabled)
        return false;
    applyIndoorValues(g, items.InGraphs, !items.InGraphs);
    setLegends(g.panels, items.InGraphs);
    return true;
}

}  // namespace graphs
