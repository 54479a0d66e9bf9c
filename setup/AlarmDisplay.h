#pragma once
struct SetupContext;

// The alarm display timer's tick (27 s after an alarm was raised): stops the
// timer and the alarm sound and marks the raised alarms of the value boxes
// ended (the temperature-equals-dew-point pair too).
void TimAlarm_Timer(SetupContext& p);
