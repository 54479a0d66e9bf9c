#pragma once
// The labels that lie over the graph panels: the captions, the large panel's
// legends, the times of the oldest and newest point and the low-battery
// warning, each at its place in twips of its panel.
#include "core/Controls.h"
#include "graphs/GraphGeometry.h"
#include "graphs/GraphState.h"

#include <QString>
#include <Qt>
#include <vector>

class QPainter;

namespace graphs {

struct OverlayLabel {
    QString text;
    TwipRect rect;
    Rgb colour;
    bool blackBackground = false;
    double points = 8.25;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    friend bool operator==(const OverlayLabel&, const OverlayLabel&) = default;
};

// The visible labels of panel index; lowBattery is the low-battery label
// Label18 (shown in the large panel when visible), or nullptr.
std::vector<OverlayLabel> panelOverlays(const GraphState& g, int panel, const Label* lowBattery = nullptr);

// Draws labels over a panel through its mapping.
void paintOverlays(QPainter& painter, const TwipMapping& mapping, const std::vector<OverlayLabel>& labels);

}  // namespace graphs
