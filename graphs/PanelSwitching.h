#pragma once
// The graph panels' arrangement: which graph each panel shows (held only in
// the captions' texts), GraphSlots, the captions in the current units and
// the large panel's legends. Clicking a small panel swaps its graph with the
// large panel's; two clicks on panel 1 are the refresh.
#include "graphs/GraphState.h"

#include <QString>
#include <functional>
#include <vector>

struct UnitState;

namespace graphs {

struct GraphKind {
    const char* prefix;  // the first seven characters of its caption
    std::vector<int> series;
};
// The six graphs in table order: Temperature, Humidity, Wind Speed,
// Barometer, Rainfall, Wind Direction. nullptr when the caption names none.
const GraphKind* graphOfCaption(const QString& caption);

// The caption the switching writes for a graph, with the unit texts.
QString graphCaption(const GraphKind& kind, const UnitState& units);

// Sets the three legends for the large panel's graph and the indoor switch.
// A legend shown gets its text and colour; a hidden one keeps them.
void setLegends(GraphPanelLabels& labels, bool indoor);

// gPicture1_Click / gLabel12_Click for panel index 1..5: swaps the caption
// with the large panel's, rewrites the captions and GraphSlots from them and
// sets the legends. Index 0 (or any other) changes nothing. True when the
// caller must now show the busy pointer and redraw (newdata).
bool gPicture1_Click(GraphState& g, const UnitState& units, bool indoor, int index);

// The refresh other routines ask for: two clicks on panel 1 (the second
// undoes the first's exchange), each followed by the caller's redraw (busy
// pointer, then newdata). Captions follow the current units.
void refreshGraphPanels(GraphState& g, const UnitState& units, bool indoor, const std::function<void()>& redraw);

}  // namespace graphs
