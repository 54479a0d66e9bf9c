#pragma once
// Life-cycle flags of the running program: the configuration load and the
// exit, which the program sets and every subsystem consults, and a view of
// the station link's mark of the first good block, which only the link sets.
// The error policy keeps its own marks (core/ErrorPolicy.h).

struct RunState {
    const bool& fullystarted;       // the first good block has completed start-up (the link's mark)
    bool initflag = false;          // the configuration is being applied: serial input is dropped
    bool ProgramClosing = false;
};
