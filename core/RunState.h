#pragma once
// Life-cycle flags of the running program: the configuration load, the
// first good block and the exit, which every subsystem consults. The error
// policy keeps its own marks (core/ErrorPolicy.h).

struct RunState {
    bool initflag = false;          // the configuration is being applied: serial input is dropped
    bool fullystarted = false;      // the first good block has completed start-up
    bool ProgramClosing = false;
};
