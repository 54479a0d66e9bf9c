#pragma once
// The Display menu's two graph switches: "Disable &Graph Display"
// (mnuDisableGraphs, its tick the DrwGrafs setting) and "Graph &Indoor
// Values" (mnuInGraphs, its tick the InGraphs setting), and the two display
// states they produce.
#include "graphs/GraphState.h"

#include <QString>

namespace graphs {

// The notice (Label25) shown in the panels' place while they are disabled.
extern const QString GraphsDisabledNotice;

// The menu state and the switch the two commands turn: the ticks are the
// live settings (written to the settings file by the configuration writer).
struct GraphSwitchItems {
    bool& DrwGrafs;         // ticked: the graph display is disabled
    bool& InGraphs;         // ticked: the indoor values are drawn
    MenuItem& mnuInGraphs;  // greyed out while the display is disabled
    bool& GraphDrawing;     // the redraw draws the curves
};

// The disabled or the enabled display state: the tick, the panels,
// captions, legends and time labels, GraphDrawing, the notice and the
// indoor item.
void applyGraphDisplayState(GraphState& g, GraphSwitchItems items, bool disabled);

// The indoor switch: the tick and grmax (9 with indoor values, else 7).
void applyIndoorValues(GraphState& g, bool& InGraphs, bool on);

// mnuDisableGraphs_Click after its click sound: toggles the display state.
// The caller then writes the configuration and refreshes the panels.
void mnuDisableGraphs_Click(GraphState& g, GraphSwitchItems items);

// mnuInGraphs_Click after its click sound: toggles the indoor values and
// sets the legends. False (nothing changed) while the item is greyed out.
// The caller then writes the configuration and refreshes the panels.
bool mnuInGraphs_Click(GraphState& g, GraphSwitchItems items);

}  // namespace graphs
