#pragma once
class Program;
class Form1;

// Connects the main window's buttons and menu items to their commands.
void connectMainCommands(Program& p, Form1& window);
// Runs the command of a menu item (by its name); false for an unknown name.
bool runMainCommand(Program& p, const char* name);
