#pragma once
#include <functional>

class Program;

// The configuration load: the alarm and internet settings, the first run's
// Comms/Files dialog, [Main] and [Marquee] applied to every subsystem,
// sync.cfg, the LAN sockets, the unit texts and rain captions; on a station
// PC it ends by opening the serial port, twice, its line resting closed
// between the two opens. When it must show the Comms/Files dialog (the first
// run, a port that cannot be opened) it returns with the dialog open and goes
// on once the dialog is closed; during the line's rest it returns too and
// goes on from the event loop. then runs when the load has ended, whichever
// way (before this returns on a test's clock when no dialog was needed).
void initprog(Program& p, std::function<void()> then = {});
