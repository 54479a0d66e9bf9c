#pragma once
// The program log osrprog.log: one line per event, a time stamp followed by a
// message that begins with a blank, 8-bit text with CR LF line ends.
#include <QDateTime>
#include <QString>

class Program;

// The stamp of the reading's time when the station's time is known,
// otherwise the computer's time followed by " (Computer time)".
QString programLogStamp(const Program& p);

// Appends stamp + message; false when the log cannot be written.
bool appendProgramLog(const Program& p, const QString& message);

// Appends the computer's time, " (Computer time)" and message.
bool appendProgramLogComputerTime(const QString& message);
