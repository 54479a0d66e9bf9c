#pragma once
struct SetupContext;

// The Comms/Files dialog's Done button: checks the LAN choices, stores [Main]
// through the configuration writer, re-binds a LAN client's data socket and
// hides the dialog. The dialog stays open when a check fails.
void Form2_Command1_Click(SetupContext& p);
