#pragma once
// The FTP cycle's job state: its busy flag, and the mark of a cycle the mail
// sender started (no page run, no connection test of its own).
struct FtpJobState {
    bool uloadftpbusy = false;
    bool CalledByMail = false;
};

// The flags the FTP cycle and the page runs work with: the cycle's own, its
// request to the changeover for a re-run, and what they read of the others.
struct FtpJobFlags {
    bool& uloadftpbusy;       // FtpJobState
    bool& CalledByMail;       // FtpJobState: set by the mail sender, cleared at the cycle's end
    bool& revisitftp;         // ChangeoverJobState: run again after the changeover
    const bool& changebusy;   // the daily changeover runs
    const bool& emailbusy;    // a mail send runs
    const bool& wubusy;       // a weather-network upload runs
    const bool& ForceUpload;  // a force button started the job
};
