#pragma once
// What the FTP job writes down: the reply log (its name in the program
// folder and the form of its lines) and an FTP failure's line, which goes to
// the program log, stands on the main window and joins the debug window's
// trace. The cycle, the session and the component's events all write here.
#include <QByteArray>
#include <QString>

struct PublishContext;

// The reply log of the program folder.
inline constexpr char kFtpReplyLog[] = "OstrelFTPLOG.txt";

// One line of the reply log, in print zones of 14 columns: the reply number
// with a blank for its sign and one after it, the first text from column 15,
// the second text at the start of the next zone; CR LF at the end.
QByteArray replyLogLine(int number, const QString& text1, const QString& text2);

// Appends lines (with their line ends) to the reply log.
void appendReplyLog(const QByteArray& lines);

// An FTP failure beyond its program-log line: the line stands on the main
// window until an upload next succeeds, and goes into the debug window's
// trace while that is shown (the trace does not stop at its waiting line).
void showFtpFailure(PublishContext& p, const QString& message);
// The program-log line (whatever the logging switches say), then the above.
void logFtpFailure(PublishContext& p, const QString& message);
