#pragma once
// rnslm.dat: the reading from which the rain since midnight is counted.
// Two lines with CR LF: the reading's date-time (short date and long time)
// and the station's rain counter in mm as received (its digits).
#include "station/StationReading.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace graphs {

// The file's bytes for a reading.
QByteArray rainReferenceBytes(const QDateTime& dtvar, ConsoleDigits counter);

// Writes the file through a temporary file and a rename; false on failure.
bool writeRainReference(const QString& path, const QDateTime& dtvar, ConsoleDigits counter);

// The rain since the reference (rainslm, mm). A missing or unreadable file,
// a reference of another day (by the full date: the one written at midnight,
// 00:00:00 on, is the new day's for the whole day) or a counter that went
// back starts a new reference from this reading (written to the file) and
// gives 0. *writeFailed reports a write that did not succeed; *unreadable
// (when given) says why a file that was there could not be read ("its first
// line is not a date"), empty otherwise.
// counter is the counter's digits as the station sent them (the file's
// form), counterMM its value.
double updateRainSinceMidnight(const QString& path, const QDateTime& dtvar, ConsoleDigits counter, double counterMM,
                               bool* writeFailed = nullptr, QString* unreadable = nullptr);

}  // namespace graphs
