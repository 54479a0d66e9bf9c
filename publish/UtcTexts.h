#pragma once
// The reading's instant in UTC, in the forms the raw data line, the page tags
// and the weather-network query use.
#include <QDateTime>
#include <QString>

namespace publish {

struct UtcTexts {
    QString wudateutc;   // "2025-10-03 14:05:09"
    QString webutctime;  // "14:05:09"
    QString webutcdate;  // "03 October 2025" (the locale's month name)
    QString rawUTCTime;  // "14:05:09 UTC"
    QString rawUTCDate;  // "October 03"
};

// Refreshes the texts from dtvar, the reading's wall-clock date and time in
// the computer's zone. Nothing changes until start-up is complete (the texts
// stay empty until then) or while dtvar is not valid. The offset is the one
// in force at the reading's own time, so a reading from before a
// daylight-saving switch keeps its offset when it is formatted after the
// switch; a reading in the hour the switch to daylight saving skips keeps the
// offset of the hour before.
void MakeUTCStrings(bool fullystarted, const QDateTime& dtvar, UtcTexts& out);

}  // namespace publish
