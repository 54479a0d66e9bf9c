#pragma once
// The graph services the rest of the program calls. Least forms: no graph
// store is kept, loaded or written and nothing is drawn; the panel switching
// below is real. The graphs' own routines (graphs/GraphStore.h, GraphFile.h,
// GraphScales.h, PanelSwitching.h, GraphWatchdog.h, GraphSwitches.h) are built
// but not yet wired in; these stand in for them until they are.
struct GraphsContext;

// Writes grafdata.dat when it holds at least two points. Least form: writes
// nothing; clears savingrafs, which the exit paths and the LAN server wait for.
void SaveGraphData(GraphsContext& p);
// A click on graph panel index (1..5 swaps it with the big panel 0). Least
// form: does nothing.
void gPicture1_Click(GraphsContext& p, int index);
// The default scales for the units of the main window's unit flags. Least
// form: does nothing.
void SetGraphScales(GraphsContext& p);
// Adds one minute point and redraws. Least form: takes the minute's gust peak
// (resets peakgust) and sets GraphsDisplayed, which the per-block processing,
// the label and value-box clicks and the exit paths rely on; draws nothing.
void updategraphs(GraphsContext& p);
// Loads the graph store at start. Least form: loads nothing; adds the
// current minute's point and the rain ring's step as the load does, and sets
// grafsjustloaded and havegrafdata, which the status label and the day
// processing rely on.
void loadgrafdata(GraphsContext& p);
// Shows (or hides) the six graph panels with their captions and legends;
// while they are hidden a note tells how to bring them back.
void showGraphPanels(GraphsContext& p, bool shown);
// The 10-second graph watchdog. Least form: does nothing.
void GrFailTimer_Timer(GraphsContext& p);
