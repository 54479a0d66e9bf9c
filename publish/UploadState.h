#pragma once
// Shared state of the upload and mail jobs.
#include <QString>

struct UploadState {
    int tocount = 0;
    int addupcount = 1;
    bool doneftp = false;  // the first FTP cycle after start-up has been started
    int FTPCnt = 0;        // 10-s ticks of the FTP schedule
    int FTPMinutes = 0;    // the FTP interval in minutes (hours x 60 + minutes of the settings)
    bool summary_uploaded = false;
    bool FTPstuck = false;
    bool FTPError = false, GenFTPError = false, FTPConnectFailed = false;
    int chkFTPcount = 0;  // blocks in a row with the FTP session busy (stuck-session watchdog)
    // The FTP session and its events.
    bool cnxFTPok = false;             // the server accepted the login
    bool FTPTransferComplete = false;  // the last file went up
    QString FTPcnxcode;                // the text of the last connection result
    QString genFTPETxt;                // the error that ended a session (GenFTPError)
    int tolimit = 0;                   // time-out ticks a step may take
    bool LocalWritten = false;         // this cycle's local-save copy has been made
    QString dsection = QString(52, QLatin1Char('*'));
};
