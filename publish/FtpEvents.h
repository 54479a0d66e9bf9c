#pragma once
// The FTP component's events and the session's time-out. The handlers turn
// the component's results into the flags the session waits on, log failed
// connections and transfer errors, echo the server's replies into the debug
// window and, with "Log Responses" ticked, into the reply log
// OstrelFTPLOG.txt. TimFTPTOT cancels a session whose step has made no
// progress for its limit of ticks.
#include <QByteArray>
#include <QString>

struct PublishContext;

// The reply log of the program folder.
inline constexpr char kFtpReplyLog[] = "OstrelFTPLOG.txt";

// The text of a connection result: "Login Refused", "Unknown Host", "No
// Reply", "Connect Rejected", "Timed out", "Unexpected Answer", or the code
// in digits.
QString connectResultText(int code);

// One line of the reply log, in print zones of 14 columns: the reply number
// with a blank for its sign and one after it, the first text from column 15,
// the second text at the start of the next zone; CR LF at the end.
QByteArray replyLogLine(int number, const QString& text1, const QString& text2);

// ConnectResult: 3000 marks the session connected; any other code fails the
// connection (once per session) with a program-log line.
void XTFtp1_ConnectResult(PublishContext& p, int code);
// Error: the first error of a transfer fails it, with a program-log line;
// later ones are ignored until the session clears FTPError.
void XTFtp1_Error(PublishContext& p, int number, const QString& message);
// TransferDone: FTPTransferComplete takes the success flag.
void XTFtp1_TransferDone(PublishContext& p, bool success);
// Reply: into the debug window while it is shown, into the reply log while
// "Log Responses" is ticked.
void XTFtp1_Reply(PublishContext& p, int number, const QString& text1, const QString& text2);

// An FTP failure beyond its program-log line: the line stands on the main
// window until an upload next succeeds, and goes into the debug window's
// trace while that is shown (the trace does not stop at its waiting line).
void showFtpFailure(PublishContext& p, const QString& message);
// The program-log line (whatever the logging switches say), then the above.
void logFtpFailure(PublishContext& p, const QString& message);

// TimFTPTOT's tick (every 50 s while a session step runs): counts, and once
// the count reaches the limit (the FTP interval in minutes below 5, else 4)
// cancels the session: the component aborts and drops the connection, the
// cycle's busy flag and paused timers are restored, FTPstuck is set, the
// notice is shown and one program-log line written.
void TimFTPTOT_Timer(PublishContext& p);
