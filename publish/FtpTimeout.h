#pragma once
// The FTP session's time-out.
struct PublishContext;

// TimFTPTOT's tick (every 50 s while a session step runs): counts, and once
// the count reaches the limit (the FTP interval in minutes below 5, else 4)
// cancels the session: the component aborts and drops the connection, the
// paused timers are restored, FTPstuck is set, the notice is shown and one
// program-log line written.
void TimFTPTOT_Timer(PublishContext& p);
