#pragma once
// Raising a threshold alarm: the one mechanism every alarm of the program
// goes through (the group decoders and the day processing's rain-today alarm).
#include "station/StationState.h"

#include <QString>

struct StationDecoding;
struct StationDisplaySink;

// Raises an alarm: the main window comes back from the tray, "Minimize after
// start" is unticked, the alarm sound plays when wanted, the alarm condition
// is set, the reason gets firstText (or " and " + firstText) unless it
// already names key, the box is marked (a second box too) and the alarm
// display timer runs.
void RaiseAlarm(StationDecoding& p, StationDisplaySink& show, const QString& key, const QString& firstText,
                AlarmMark& box, AlarmMark mark = AlarmMark::Raised, AlarmMark* secondBox = nullptr);

// A reading compared with a threshold at the threshold's precision: a
// reading equal to the threshold is neither above nor below it.
bool aboveThreshold(double reading, float threshold);
bool belowThreshold(double reading, float threshold);

// The keys and texts of one quantity's high and low alarms: "<quantity> is
// above" with "the <quantity> is above the alarm threshold", likewise below.
// Each caller makes its quantity's once.
struct RangeAlarmTexts {
    explicit RangeAlarmTexts(const QString& quantity);
    QString aboveKey, aboveText, belowKey, belowText;
};

// The high and low alarms of one quantity ("outside temperature", ...): each,
// when enabled and crossed, is raised with its key and text.
void RaiseRangeAlarms(StationDecoding& p, StationDisplaySink& show, const RangeAlarmTexts& quantity, double reading,
                      bool highOn, float high, bool lowOn, float low, AlarmMark& box);
