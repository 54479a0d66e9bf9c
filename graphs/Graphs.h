#pragma once
// The graph services the rest of the program calls, each on the graphs'
// context: the minute update and its callers, the graph data file, the
// reset, the watchdog, the scales, the panel switching, the display
// switches, the wind rose and the redraw.
#include <QString>

struct GraphsContext;

// The redraw of the six panels (newdata) on the main window, or on nothing
// when no window shows them: display ranges, the Display button.
void newdata(GraphsContext& p);
// Draws the panels again as the last redraw left them (a panel changed its
// size), touching no flag.
void repaintGraphPanels(GraphsContext& p);

// The minute update: one point per series, the gust of the last hour, the
// redraw and the rain since midnight. Nothing while a LAN client syncs.
void updategraphs(GraphsContext& p);
// A graph point as its three callers add it: updategraphs, then the rain
// ring's step (CalcRainLastHour).
void addGraphPoint(GraphsContext& p);

// Writes grafdata.dat once the store holds two points and the graphs show.
// It runs to its end without waiting on anything.
void SaveGraphData(GraphsContext& p);
// Loads grafdata.dat (0 to 86400 s old) with the missed minutes filled in,
// redraws and adds the current minute's point; sets havegrafdata always.
void loadgrafdata(GraphsContext& p);
// The Display menu's "Reset graphs" after its click: the Yes/No question,
// then the file deleted, the store emptied and the panels redrawn.
void ResetGraphs(GraphsContext& p);
// The store emptied with the default scales of the current units and the
// panels refreshed: the start-of-day load after the display units changed.
void resetGraphStore(GraphsContext& p);
// The gust of the last hour (gauge, its label, the large-text item and the
// published texts) shown again in the current units, after a change of units.
void showGustOfLastHour(GraphsContext& p);

// The default scales for the current unit flags; restarts the ranges.
void SetGraphScales(GraphsContext& p);
// A click on graph panel index (or on its caption): 1..5 swaps it with the
// large panel 0 and redraws under the busy pointer; 0 does nothing.
void gPicture1_Click(GraphsContext& p, int index);
// Captions, GraphSlots and legends rebuilt in the current units and the
// panels redrawn (two clicks on panel 1).
void refreshGraphPanels(GraphsContext& p);
// The read-out for a pointer at (x, y) twips over any panel: true when the
// large panel's tooltip (GraphState::panels.LargeToolTip) changed.
bool gPicture1_MouseMove(GraphsContext& p, double x, double y);

// The 10-second graph watchdog: a point after nine ticks without one.
void GrFailTimer_Timer(GraphsContext& p);
// The wind rose takes the current gust and average directions and the gust
// speed, and is drawn again.
void UpdateWindHistory(GraphsContext& p);

// The display state the configuration load applies from DrwGrafs (no
// refresh).
void applyGraphDisplayState(GraphsContext& p, bool disabled);
// The two Display menu switches after their click sound: the state turned;
// the caller then writes the configuration and refreshes the panels.
void mnuDisableGraphs_Click(GraphsContext& p);
// False (nothing changed) while the item is greyed out.
bool mnuInGraphs_Click(GraphsContext& p);
