#pragma once
// The program log osrprog.log: one line per event, a time stamp followed by a
// message that begins with a blank, 8-bit text with CR LF line ends.
#include <QDateTime>
#include <QString>

// The stamp of the reading's time (dtvar) when the station's time is known,
// otherwise the computer's time followed by " (Computer time)".
QString programLogStamp(const QDateTime& dtvar);

// Appends stamp + message; false when the log cannot be written.
bool appendProgramLog(const QDateTime& dtvar, const QString& message);

// Appends a whole line that carries its own stamp.
bool appendProgramLogLine(const QString& line);

// Appends the computer's time, " (Computer time)" and message.
bool appendProgramLogComputerTime(const QString& message);

// A value edited by hand in the settings file that the program cannot use:
// the line names the key, the value read and the value used instead.
bool logBadSetting(const QDateTime& dtvar, const QString& key, const QString& value, const QString& used);
