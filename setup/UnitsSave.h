#pragma once
struct SetupContext;

// The Units dialog's Done: stores the dialog-and-menu part of [Main] from the
// live controls, settles the almanac roll-over for the changeover mode, sets a
// station PC's rain captions and hides the dialog. A LAN client's
// synchronisation runs it too, without showing the dialog.
void frmSetupUnits_Command1_Click(SetupContext& p);
