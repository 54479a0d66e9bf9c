#pragma once
// The graphs' own busy and display flags. The graph routines set and clear
// them; the LAN server and the exit wait on the save flag through app/, the
// station link and the windows read the display mark.

namespace graphs {

struct GraphActivity {
    bool GrafBusy = false;         // from the start of an update to the end of its redraw
    bool savingrafs = false;       // a save of the graph data was asked for; every save clears it
    bool GraphDrawing = true;      // the graph display switch: curves are drawn
    bool GraphsDisplayed = false;  // set by every update after its redraw
};

}  // namespace graphs
