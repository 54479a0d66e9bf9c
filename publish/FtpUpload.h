#pragma once
// The FTP schedule and the publishing cycle it starts: refusals and
// deferrals, the page run, the connection test, one FTP session
// (publish/FtpSession.h), the notices of its outcome, the local-save copy
// (publish/LocalSave.h) and the restart of what the cycle paused.
#include <QString>

struct FtpSettings;
struct PublishContext;

// The FTP interval of the settings in minutes (hours x 60 + minutes).
int ftpIntervalMinutes(const FtpSettings& ftp);

// The tick of TimerFTP (every 10 s): on a station PC, once start-up is
// complete and station data has arrived and no other job runs, counts the
// tick and starts a cycle on the fourth counted tick after start-up (or
// after the internet settings were confirmed) and then once every FTP
// interval.
void TimerFTP_Timer(PublishContext& p);

// One publishing cycle; returns when it has ended. Refused on a LAN client,
// while closing, before start-up is complete, with neither FTP, local save,
// "e-mail too" nor a forced run, and while a cycle or a local-save copy
// runs; refused with the "Template error" notice when there is nothing to
// publish; deferred (revisitftp) during the daily changeover or a mail send.
// The timers it pauses for the session (TimComFail, TimAlarm), the FTP lamp
// and the button bar are restored on every way out, errors included.
void FTPupload(PublishContext& p);

// The end of a cycle, also when the time-out cancels it: the busy flag and
// CalledByMail cleared, TimComFail and TimAlarm started, the schedule's count
// at 0, and the hang-up when it is asked for and no mail or weather-network
// upload still needs the line.
void endCycle(PublishContext& p);

// True when at least one source of a cycle is in the folder: a page template
// myhtml.html .. myhtml99.html, ostrelwap.wml, VidCap.jpg or VidCap.png.
bool publishingSourcesExist(const QString& folder);
