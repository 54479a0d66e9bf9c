#pragma once
struct SetupContext;

// The alarm display timer's tick (27 s after an alarm was raised): stops the
// timer and the alarm sound, turns the alarm backgrounds of the value boxes
// light green, and the temperature-equals-dew-point pair light magenta.
void TimAlarm_Timer(SetupContext& p);
