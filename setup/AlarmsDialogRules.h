#pragma once
// The Alarms dialog's rules: its value boxes, scroll bars and Done.
class Program;

// When the window is created, and each time it is shown.
void frmAlarms_Form_Load(Program& p);
void frmAlarms_Form_Activate(Program& p);
// Fills the value boxes and their equivalents in other units; keeps the alarm
// e-mail box cleared and disabled on a LAN client.
void frmAlarms_ShowAlarmValues(Program& p);

// Moves scroll bar n (1..13) to a position (kept within its range); a changed
// position runs the bar's change rule.
void frmAlarms_setScroll(Program& p, int n, int position);
// Scroll bar n changed: its threshold follows the position.
void frmAlarms_VScroll_Change(Program& p, int n);

// Done: stores [Alarms] and hides the dialog.
void frmAlarms_Command1_Click(Program& p);
