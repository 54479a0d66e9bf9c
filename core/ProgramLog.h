#pragma once
// The program log osrprog.log: one line per event, a time stamp followed by a
// message that begins with a blank, 8-bit text in the computer's code page
// (platform/CodePage.h) with CR LF line ends. The program's own messages are
// written as they stand, their line breaks included; text from outside goes
// in through logText().
#include <QDateTime>
#include <QString>

// Text from outside the program for a log line (a setting's value, a peer's
// address or reply, a file's name or content, a template, the system's text
// about them): its control characters (NUL, ESC, a CR or LF ...) are written
// as "\x1b", so the line stays one line and shows no terminal escapes; every
// other character is kept as it is.
QString logText(const QString& outside);

// The stamp of the reading's time (dtvar) when the station's time is known,
// otherwise the computer's time followed by " (Computer time)".
QString programLogStamp(const QDateTime& dtvar);

// Appends stamp + message as one line (or as the lines of the message's own
// line breaks); false when the log cannot be written.
bool appendProgramLog(const QDateTime& dtvar, const QString& message);

// Appends a whole line that carries its own stamp.
bool appendProgramLogLine(const QString& line);

// Appends the computer's time, " (Computer time)" and message. On a failure
// *error (when given) names the file and the system's reason.
bool appendProgramLogComputerTime(const QString& message, QString* error = nullptr);

// A value edited by hand in the settings file that the program cannot use:
// the line names the key, the value read (as outside text) and the value
// used instead.
bool logBadSetting(const QDateTime& dtvar, const QString& key, const QString& value, const QString& used);
