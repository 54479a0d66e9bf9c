#pragma once
#include <QString>

struct MainCommandsContext;
class Form1;

// Connects the main window's buttons and menu items to their commands.
void connectMainCommands(MainCommandsContext& p, Form1& window);
// Runs the command of a menu item (by its name); false for an unknown name
// and for a command that cannot run here (mainCommandAvailable).
bool runMainCommand(MainCommandsContext& p, const char* name);
// False for a command that is not built yet, and for one whose window the
// desktop front end cannot make: its item stays disabled, so nobody waits
// for a dialog that never shows. Names it does not know are available.
bool mainCommandAvailable(MainCommandsContext& p, const QString& name);

// A click on the status label or on one of the rain captions: true when the
// focus is to move to the main window's Picture1 (window in its normal state
// and the graphs on show).
bool Label2_Click(MainCommandsContext& p);
// The pointer moved over the main window's own surface: hides the unit pop-up.
void Form_MouseMove(MainCommandsContext& p);
