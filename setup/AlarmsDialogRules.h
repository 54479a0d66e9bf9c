#pragma once
// The Alarms dialog's rules: its value boxes, scroll bars and Done.
struct SetupContext;

// When the window is created, and each time it is shown.
void frmAlarms_Form_Load(SetupContext& p);
void frmAlarms_Form_Activate(SetupContext& p);
// Fills the value boxes and their equivalents in other units; keeps the alarm
// e-mail box cleared and disabled on a LAN client.
void frmAlarms_ShowAlarmValues(SetupContext& p);

// Moves scroll bar n (1..13) to a position (kept within its range); a changed
// position runs the bar's change rule.
void frmAlarms_setScroll(SetupContext& p, int n, int position);
// Scroll bar n changed: its threshold follows the position.
void frmAlarms_VScroll_Change(SetupContext& p, int n);

// Done: stores [Alarms] and hides the dialog.
void frmAlarms_Command1_Click(SetupContext& p);
