#pragma once
// Where the graphs are shown: the main window's six panels and its wind
// rose. The desktop front end puts one in the graphs' context while its main
// window exists; without one the redraw still runs (its display ranges and
// flags) but draws on nothing.
#include <functional>

namespace graphs {

class GraphCanvas;

class GraphView {
public:
    virtual ~GraphView() = default;
    // Runs draw on a canvas of the six panels and shows what it drew.
    virtual void drawPanels(const std::function<void(GraphCanvas&)>& draw) = 0;
    // The wind history changed: the rose is drawn again.
    virtual void windRoseChanged() = 0;
    // The busy (hourglass) pointer while a switch redraws, or the normal one.
    virtual void setBusyPointer(bool busy) = 0;
};

}  // namespace graphs
