#pragma once
#include <functional>

class Program;

// The main window's load: everything the rest of the program expects before
// the first event, then the configuration load; then runs once it has ended
// (after the first run's Comms/Files dialog has been closed).
void Form_Load(Program& p, std::function<void()> then = {});
