#pragma once
// [Alarms] of the settings file: its 13 thresholds (station units) and 16
// switches, as the load reads them, the Alarms dialog shows them and Done
// writes them.
#include "station/AlarmSettings.h"

#include <array>

struct AlarmThresholdKey {
    const char* key;
    float AlarmSettings::*field;
    int scroll;    // the dialog's scroll bar, VScroll1..VScroll13
    bool tenths;   // the scroll bar holds ten times the threshold
    int top;       // scroll positions: the highest (top of the bar) ...
    int bottom;    // ... and the lowest
    double dflt;
};

struct AlarmSwitchKey {
    const char* key;        // as the load reads it
    const char* writtenAs;  // as Done writes it (names match regardless of case)
    bool AlarmSettings::*box;
};

// In the order the load reads them and Done writes them.
const std::array<AlarmThresholdKey, 13>& alarmThresholdKeys();
const std::array<AlarmSwitchKey, 16>& alarmSwitchKeys();

// The scroll position of a threshold value (halves to the even neighbour).
int alarmScrollPosition(const AlarmThresholdKey& k, double value);
