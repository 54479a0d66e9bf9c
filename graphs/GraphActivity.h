#pragma once
// The graphs' own display flags. The graph routines set and clear them; the
// station link and the windows read the display mark.

namespace graphs {

struct GraphActivity {
    bool GraphDrawing = true;      // the graph display switch: curves are drawn
    bool GraphsDisplayed = false;  // set by every update after its redraw
};

}  // namespace graphs
