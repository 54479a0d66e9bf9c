#pragma once
#include <QString>

struct StationDecoding;
struct StationDisplaySink;

// The ring's position and its APRS field, kept in the rain accounting of the
// day records (RainAccounting's rgcount, rgsamples and rguirainstr).
struct RainRingPosition {
    int& rgcount;
    int& rgsamples;
    QString& rguirainstr;
};

// Stores the rain counter's increase since the previous run in the next slot
// of the 60-slot ring and shows the ring's sum as the rain of the last hour
// (value boxes, large-text item, APRS rain field). Run after each graph point.
void CalcRainLastHour(StationDecoding& p, StationDisplaySink& show);
// Shows the ring's sum in the current units without moving the ring: the
// value boxes, the large-text item and the published texts (after a change
// of units).
void showRainLastHour(StationDecoding& p, StationDisplaySink& show);
