#pragma once
class Program;

// The main window's load: everything the rest of the program expects before
// the first event, then the configuration load.
void Form_Load(Program& p);
