#pragma once
// The redraw of the six graph panels (newdata): axes, hour ticks, the range
// preparation, value labels, the large panel's grid, and every series up to
// grmax in the panel GraphSlots gives it.
#include "core/Controls.h"
#include "graphs/GraphRunFlags.h"
#include "graphs/GraphState.h"

#include <QString>
#include <functional>

namespace graphs {

class GraphCanvas;

constexpr Rgb AxisColour{0, 255, 0};
constexpr Rgb GridColour{128, 128, 128};
constexpr Rgb Cyan{0, 255, 255};
constexpr Rgb Magenta{255, 0, 255};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb LightRed{255, 128, 128};

// The colour series s is drawn in (and its legend written in).
Rgb seriesColour(int s);

// The large panel's compass label of a direction value (rounded to 3
// decimals): "045 ne", "090 E", "135 se" ... "315 nw"; empty for any other.
QString compassLabel(float value);

struct NewdataHooks {
    std::function<void(bool)> setDisplayButton;  // fmb index 3
    std::function<void()> restorePointer;        // the busy pointer back to normal
};

// One redraw. Reads the store, writes the display ranges (rows 10..19) and
// tells the error policy the routine completed.
void newdata(GraphState& g, GraphCanvas& canvas, GraphRunFlags& flags, const NewdataHooks& hooks = {});

}  // namespace graphs
