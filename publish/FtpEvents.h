#pragma once
// The FTP component's events. The handlers turn the component's results
// into the flags the session waits on, log failed connections and transfer
// errors, echo the server's replies into the debug window and, with "Log
// Responses" ticked, into the reply log (publish/FtpLog.h).
#include <QString>

struct PublishContext;

// The text of a connection result: "Login Refused", "Unknown Host", "No
// Reply", "Connect Rejected", "Timed out", "Unexpected Answer", or the code
// in digits.
QString connectResultText(int code);

// ConnectResult: 3000 marks the session connected; any other code fails the
// connection (once per session) with a program-log line: the code's text and
// the component's reason.
void XTFtp1_ConnectResult(PublishContext& p, int code);
// Error: the first error of a transfer fails it, with a program-log line (the
// component's message names the reason and the remote file and folder);
// later ones are ignored until the session clears FTPError.
void XTFtp1_Error(PublishContext& p, int number, const QString& message);
// TransferDone: FTPTransferComplete takes the success flag.
void XTFtp1_TransferDone(PublishContext& p, bool success);
// Reply: into the debug window while it is shown, into the reply log while
// "Log Responses" is ticked.
void XTFtp1_Reply(PublishContext& p, int number, const QString& text1, const QString& text2);
// Notice: why the session goes as it does (once per server and run), into
// the program log, the debug window while it is shown and the reply log
// while "Log Responses" is ticked.
void XTFtp1_Notice(PublishContext& p, const QString& text);
