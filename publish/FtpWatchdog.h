#pragma once
struct PublishContext;

// The per-block watchdog of a stuck FTP session: while FTP upload or local
// save is on it counts the blocks in a row on which an upload runs or the FTP
// lamp is lit; on the 33rd it closes the connection, gives the cycle up
// (abandoned), clears the outcome flags and restarts the schedule timer (the
// lamp is left as it is).
void ftpWatchdog(PublishContext& p);
