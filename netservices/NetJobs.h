#pragma once
// The job state of e-mail and the weather networks: the busy flags of the
// mail send and the weather-network upload, and the mark of a job that a
// force button of the internet dialog started.
struct NetJobState {
    bool emailbusy = false;
    bool wubusy = false;
    bool ForceUpload = false;
};

// What the internet dialog's force buttons work with: the marks they set
// around the jobs they start, and the busy flags they read.
struct ForceFlags {
    bool& ForceUpload;        // NetJobState
    const bool& emailbusy;
    const bool& wubusy;
    const bool& uloadftpbusy;  // the FTP cycle runs
    const bool& changebusy;    // the daily changeover runs
};
