#pragma once

struct StationDecoding;
struct StationDisplaySink;

// The ring's position, kept in the rain accounting of the day records
// (RainAccounting's rgcount and rgsamples).
struct RainRingPosition {
    int& rgcount;
    int& rgsamples;
};

// Stores the rain counter's increase since the previous run in the next slot
// of the 60-slot ring and shows the ring's sum as the rain of the last hour.
// Run after each graph point.
void CalcRainLastHour(StationDecoding& p, StationDisplaySink& show);
// Shows the ring's sum in the current units without moving the ring (after
// a change of units).
void showRainLastHour(StationDecoding& p, StationDisplaySink& show);
