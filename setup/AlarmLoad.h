#pragma once
// The load of [Alarms] into the Alarms dialog (keys in setup/AlarmKeys.h).
struct SetupContext;

// Loads [Alarms] into the Alarms dialog's live settings: the thresholds, the
// scroll positions and the check boxes. A value edited by hand that the
// dialog cannot hold (not a number, outside its scroll range, a switch that is
// neither "True" nor "False") gives the key's default and one program-log line.
void getalarms(SetupContext& p);
