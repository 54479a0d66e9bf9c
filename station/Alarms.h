#pragma once
// Raising a threshold alarm: the one mechanism every alarm of the program
// goes through (the group decoders and the day processing's rain-today alarm).
#include "core/Controls.h"

#include <QString>

struct StationDecoding;
struct StationDisplaySink;

// The background of a value box whose threshold alarm is raised (&HC0C0FF),
// and of the two boxes of the temperature-reaches-dew-point alarm (&HFF8080).
constexpr Rgb AlarmColour = Rgb::fromBgr(0xC0C0FF);
constexpr Rgb DewAlarmColour = Rgb::fromBgr(0xFF8080);

// Raises an alarm: the main window comes back from the tray, "Minimize after
// start" is unticked, the alarm sound plays when wanted, the alarm condition
// is set, the reason gets firstText (or " and " + firstText) unless it
// already names key, the box is coloured and the alarm display timer runs.
void RaiseAlarm(StationDecoding& p, StationDisplaySink& show, const QString& key, const QString& firstText,
                TextBox& box, Rgb colour = AlarmColour, TextBox* secondBox = nullptr);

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
                      bool highOn, float high, bool lowOn, float low, TextBox& box);
