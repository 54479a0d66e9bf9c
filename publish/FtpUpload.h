#pragma once
// The FTP schedule and the publishing cycle it starts.
//
// Least form of the cycle: it keeps the cycle's refusals and deferrals and
// regenerates the pages (generatePages, the seam every publishing job uses),
// but it connects nowhere, uploads nothing, makes no local-save copy and
// shows no notice. The FTP upload of web publishing (session, upload order,
// events and time-out, local save, reachability test) replaces FTPupload.
struct PublishContext;

// The tick of TimerFTP (every 10 s): on a station PC, once start-up is
// complete and station data has arrived and no other job runs, counts the
// tick and starts a cycle on the fourth counted tick after start-up and then
// once every FTP interval.
void TimerFTP_Timer(PublishContext& p);

// One publishing cycle. Refused on a LAN client, while closing, before
// start-up is complete, with neither FTP, local save nor "e-mail too" on, and
// while a cycle or a local-save copy runs; deferred (revisitftp) during the
// daily changeover or a mail send.
void FTPupload(PublishContext& p);
