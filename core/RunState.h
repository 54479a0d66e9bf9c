#pragma once
// Life-cycle flags of the running program.

struct RunState {
    bool initflag = false;          // the configuration is being applied: serial input is dropped
    bool SerComReady = false;       // the serial port has been opened
    bool fullystarted = false;      // the first good block has completed start-up
    bool fullstartup = false;
    bool fulldataprocessed = false; // a block has been decoded fully: lone wind records count
    bool gotcomms = false;          // a block has reached the block decoder
    bool HaveError = false;         // a fatal error has been reported
    bool DuplicateError = false;    // a first error has been met and retried
    bool ProgramClosing = false;
    bool ViaMenuExit = false;
    bool MailInitialised = false;
    bool CnxByOTL = false;          // this program dialled the connection
    bool GraphsDisplayed = false;
    bool manrestored = false;       // the user brought the window back after start
    bool Rflagb = false;            // a complete block has been processed since the port opened
    bool ccheckflagb = false;       // the watchdog's no-data mark
    int DataSave = 0;               // blocks since the last periodic save
    int ResetMailSend = 0;
};

// Busy flags of the jobs and their deferred re-runs.
struct ActivityFlags {
    bool dworkingb = false;  // a record is being processed
    bool changebusy = false;
    bool uloadftpbusy = false;
    bool emailbusy = false;
    bool wubusy = false;
    bool htmlGenBusy = false;
    bool mailGenBusy = false;
    bool genuibusy = false;
    bool GrafBusy = false;
    bool savingrafs = false;
    bool tdaysaving = false;
    bool WritingLocally = false;
    bool revisitftp = false;
    bool revisitmail = false;
    bool revisitwu = false;
    bool ForceUpload = false;
    bool CalledByMail = false;  // the FTP cycle was started by the mail sender
    bool GraphDrawing = true;
};
