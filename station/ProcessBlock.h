#pragma once
class Program;

// The work that follows every block's wind group: clock check, day
// processing, periodic saves, output timers, watchdogs, start-up completion,
// uptime and caption, and the alarm e-mail.
void ProcessBlock(Program& p);
