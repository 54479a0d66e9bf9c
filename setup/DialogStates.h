#pragma once
// The state of the setup dialogs' controls that is not a setting itself.

// The Comms/Files dialog.
struct CommsDialogState {
    int VScroll1 = 15;  // the data-log interval scroll bar, 1..60
};

// The Units dialog.
struct UnitsDialogState {
    bool OptFirstEnabled = true;
    bool OptLastEnabled = true;
    bool optonehourEnabled = true;
    bool ChangesMade = false;   // settings were changed in the open dialog
    bool UnitsChanged = false;  // a unit was changed
    bool cochanged = false;     // the changeover mode was changed
};
