#pragma once
// The Display menu's two graph switches: "Disable &Graph Display"
// (mnuDisableGraphs, key DrwGrafs) and "Graph &Indoor Values" (mnuInGraphs,
// key InGraphs), the two display states they produce, and the keys.
#include "graphs/GraphState.h"

#include <QString>

class clsIniFile;
struct UnitState;

namespace graphs {

// The notice (Label25) shown in the panels' place while they are disabled.
extern const QString GraphsDisabledNotice;

// The disabled or the enabled display state: menu ticks, panels, captions,
// legends and time labels, GraphDrawing, the notice and the indoor item.
void applyGraphDisplayState(GraphState& g, bool& GraphDrawing, bool disabled);

// The indoor switch: the tick and grmax (9 with indoor values, else 7).
void applyIndoorValues(GraphState& g, bool on);

struct GraphSwitchKeys {
    bool DrwGrafs = false;  // exactly "True": the display is disabled
    bool InGraphs = true;   // exactly "True": indoor values are drawn
};
// Reads [Main] DrwGrafs (default "False") and InGraphs (default "True").
GraphSwitchKeys readGraphSwitches(const clsIniFile& ini);
// Writes both keys as "True" or "False" from the menu ticks.
void writeGraphSwitches(const clsIniFile& ini, const GraphState& g);

// What the configuration load applies from the keys (no refresh).
void applyGraphSwitches(GraphState& g, bool& GraphDrawing, const GraphSwitchKeys& keys);

// mnuDisableGraphs_Click after its click sound: toggles the display state.
// The caller then writes the configuration and refreshes the panels.
void mnuDisableGraphs_Click(GraphState& g, bool& GraphDrawing);

// mnuInGraphs_Click after its click sound: toggles the indoor values and
// sets the legends. False (nothing changed) while the item is greyed out.
// The caller then writes the configuration and refreshes the panels.
bool mnuInGraphs_Click(GraphState& g);

}  // namespace graphs
