#pragma once
// Life-cycle flags of the running program: the configuration load, the
// first good block, the error policy's marks and the exit, which every
// subsystem consults.

struct RunState {
    bool initflag = false;          // the configuration is being applied: serial input is dropped
    bool fullystarted = false;      // the first good block has completed start-up
    bool HaveError = false;         // a fatal error has been reported
    bool DuplicateError = false;    // a first error has been met and retried
    bool ProgramClosing = false;
};
