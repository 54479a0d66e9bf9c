#pragma once
class Program;

// The configuration load: the alarm and internet settings, the first run's
// Comms/Files dialog, [Main] and [Marquee] applied to every subsystem,
// sync.cfg, the LAN sockets, the unit texts and rain captions; on a station
// PC it ends by opening the serial port.
void initprog(Program& p);
