#pragma once
// One FTP session (PerformUpload): connect and log in through the FTP
// component, send the files in their fixed order, quit, and report success.
// Every step runs under the time-out TimFTPTOT; the component's events
// (publish/FtpEvents.h) set the flags the session waits on, and its waits
// serve events, so the window and the station link keep running.
//
// Upload order: the pages osrxauto.html .. osrxauto99.html under the main
// page's remote name with their number; VidCap.jpg and VidCap.png (with timed
// FTP on, only while younger than three FTP intervals); wx.wml;
// ostrelsummary.html (once after each changeover or forced run, then only
// while young, or always without timed FTP); ostrelraw.txt; the additional
// files every Nth session; the files named in OTLFiles.txt, after which the
// list is deleted (a failed transfer keeps it for the next session). Files of
// the two lists go up only when they are regular files (links resolved) of at
// most 16 MB, under their own file name; each one sent is logged.
//
// Outcome: FTPConnectFailed (the login failed or the time-out cancelled the
// session), FTPError (a transfer or command failed: the later files are not
// sent), GenFTPError with genFTPETxt (an error of the session itself, such as
// an unreadable upload list), or none of them after success.
#include "core/Controls.h"

struct ButtonBar;
struct PublishContext;

void PerformUpload(PublishContext& p);

// The notice of a successful session, under the wind-chill box.
inline constexpr char kFtpSuccessAnchor[] = "TxtWindChill";
inline constexpr char kFtpSuccessTitle[] = "FTP Message";

// The button bar as the session and the cycle switch it: items 0, 1, 4, 2,
// 3, 5 and 6 in that order.
void enableButtonBar(ButtonBar& bar, bool on);
