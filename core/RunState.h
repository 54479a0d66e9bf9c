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

// Busy flags of the jobs (the day changeover, FTP, e-mail, the weather
// networks) and their deferred re-runs: each job checks the others' before it
// starts, from several folders.
struct ActivityFlags {
    bool changebusy = false;
    bool uloadftpbusy = false;
    bool emailbusy = false;
    bool wubusy = false;
    bool mailGenBusy = false;
    bool revisitftp = false;
    bool revisitmail = false;
    bool revisitwu = false;
    bool ForceUpload = false;
    bool CalledByMail = false;  // the FTP cycle was started by the mail sender
};
