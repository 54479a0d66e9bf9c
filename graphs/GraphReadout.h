#pragma once
// The read-out: the large panel's tooltip while the pointer moves over a
// panel shows the large panel's graph at the minute under the pointer.
#include "graphs/GraphState.h"

#include <QPointF>
#include <QString>
#include <optional>

namespace graphs {

// The point (1..n) of a series under x (twips from the panel's left), or
// nullopt when the series has fewer than two points or x lies past them.
std::optional<int> readoutPoint(const GraphState& g, int s, float x);

// The tooltip text for the pointer at (x, y) twips, for the graph named by
// the large panel's caption; nullopt when none is formed (the tooltip keeps
// its text): outside x 500..6432 or y 400..2350, or no point there.
std::optional<QString> graphReadout(const GraphState& g, const QString& largeCaption, QPointF at);

// gPicture1_MouseMove: the large panel's tooltip rewritten for a pointer at
// (x, y) twips in any panel. True when it changed.
bool gPicture1_MouseMove(GraphState& g, QPointF at);

}  // namespace graphs
