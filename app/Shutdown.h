#pragma once
class Program;

// What the exit sequences know of the run.
struct ExitState {
    bool ViaMenuExit = false;      // an exit sequence has started: the windows' unloads do not run it again
    bool MailInitialised = false;  // the configuration load made the mail component
    int status = 0;                // the process's exit status
};

// The exit status of a program ended by a fatal error.
constexpr int FatalErrorStatus = 1;

// The Exit command: saves, writes the stop line, closes the port, the mail
// component and the sockets, stops the timers, unloads the windows and ends
// the process. An end by an error (a fatal error, or an exit status other
// than 0 set before) says so in the stop line (" with error") and ends the
// process with a status other than 0.
void mnuExit1_Click(Program& p);
// The main window closed by the desktop (session end, SIGTERM/SIGINT/SIGHUP):
// the same sequence with the forced-exit reason, no sound, no hang-up question.
void Form_Unload(Program& p);
// The main window's size or state changed: the caption follows (the outdoor
// readings while minimised), and restoring it once the graphs show counts as
// the user's restore.
void Form_Resize(Program& p);
