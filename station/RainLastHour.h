#pragma once
class Program;

// Stores the rain counter's increase since the previous run in the next slot
// of the 60-slot ring and shows the ring's sum as the rain of the last hour
// (value boxes, large-text item, APRS rain field). Run after each graph point.
void CalcRainLastHour(Program& p);
