#pragma once
// The graph services the rest of the program calls.
class Program;

// Writes grafdata.dat when it holds at least two points; always clears savingrafs.
void SaveGraphData(Program& p);
// A click on graph panel index (1..5 swaps it with the big panel 0).
void gPicture1_Click(Program& p, int index);
// The default scales for the units of the main window's unit flags.
void SetGraphScales(Program& p);
// Adds one minute point and redraws.
void updategraphs(Program& p);
// Loads the graph store at start.
void loadgrafdata(Program& p);
// Shows (or hides) the six graph panels with their captions and legends;
// while they are hidden a note tells how to bring them back.
void showGraphPanels(Program& p, bool shown);
// The 10-second graph watchdog.
void GrFailTimer_Timer(Program& p);
