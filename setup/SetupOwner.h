#pragma once
// The setup dialogs' owner: the state of the Comms/Files, units, alarms and
// location dialogs.
#include "setup/DialogStates.h"

struct SetupOwner {
    CommsDialogState commsDialog;
    UnitsDialogState unitsDialog;
    AlarmsDialogState alarmsDialog;
    LocationDialogState locationDialog;
};
