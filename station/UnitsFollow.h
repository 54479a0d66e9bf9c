#pragma once
// A change of units shown at once: every current quantity takes the units
// just derived, as if its last record had been written in them. The winds
// are judged calm again in the new unit, and the gauge's needle and scale
// follow the gust.
struct StationDecoding;
struct MainWindowLive;

void restateConditions(StationDecoding& p, MainWindowLive& live);
