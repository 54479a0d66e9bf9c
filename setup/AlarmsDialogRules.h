#pragma once
// The Alarms dialog's rules: its value boxes, scroll bars and Done.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct SetupContext;

// When the window is created, and each time it is shown.
void frmAlarms_Form_Load(SetupContext& p);
void frmAlarms_Form_Activate(SetupContext& p);
// Fills the value boxes and their equivalents in other units; keeps the alarm
// e-mail box cleared and disabled on a LAN client.
void frmAlarms_ShowAlarmValues(SetupContext& p);
// The texts of the value box beside scroll bar n (1..13) and of its
// equivalents in other units, in the order the dialog shows them, for a
// threshold (station units).
QStringList frmAlarms_thresholdTexts(int n, float threshold);
// Every text each of those boxes shows over the bar's whole range (the
// value box's first), for the boxes' widths.
std::vector<QStringList> frmAlarms_rangeTexts(int n);

// Moves scroll bar n (1..13) to a position (kept within its range); a changed
// position runs the bar's change rule.
void frmAlarms_setScroll(SetupContext& p, int n, int position);
// A threshold typed into the value box beside scroll bar n: a number in the
// row's unit (the unit text after it may stay), taken to the bar's step (0.1
// or 1, halves to the even neighbour). Its scroll position, or none when the
// text is no number or lies outside the bar's range.
std::optional<int> frmAlarms_typedPosition(int n, const QString& typed);
// Moves bar n to the typed threshold as the user's click would; false, and
// nothing changes, when the text is not a threshold of the row.
bool frmAlarms_typeThreshold(SetupContext& p, int n, const QString& typed);
// Scroll bar n changed: its threshold follows the position.
void frmAlarms_VScroll_Change(SetupContext& p, int n);

// Done: stores [Alarms] and hides the dialog.
void frmAlarms_Command1_Click(SetupContext& p);
