#pragma once
// Saving today's extremes to the today file ostreTDay.log (its layout and
// reader are those of the day files, records/DayFiles.h), so that a restart
// within the weather day carries on with the day's extremes, and the save
// handshake of the exit paths and the LAN server.
#include "records/DayState.h"
#include "station/StationState.h"

#include <QString>
#include <functional>

namespace todayfile {

using LogLine = std::function<void(const QString&)>;  // one program-log message, starting with a blank

inline const QString FileName = QStringLiteral("ostreTDay.log");

// A save is due once a reading has set the date and all eight main extremes
// (outdoor temperature and humidity high and low, rain rate, pressure high
// and low, gust) have left their start values.
bool due(const DayExtremes& e, const StationClock& clock);

}  // namespace todayfile

enum class TodaySave { Written, NotDue, Failed };

// The day records' save flag: set while today's extremes are written; the
// LAN server and the exit wait for it through app/.
struct TodaySaveState {
    bool tdaysaving = false;
};

// Rewrites folder/ostreTDay.log when a save is due, stamped with the reading
// plus 10 seconds, through a temporary file renamed over the old one, so the
// file is always the old or the new whole version. A failure is logged in
// one line. Clears tdaysaving on every path.
TodaySave SaveExtremes(const QString& folder, const DayExtremes& e, const RainAccounting& rain,
                       const StationClock& clock, bool& tdaysaving, const todayfile::LogLine& log);

// The save of the exit paths and the LAN server: when another save holds
// tdaysaving, logs one line and skips (that save writes the file); otherwise
// sets the flag and runs save, which clears it. Nothing waits. True when
// the file is up to date.
bool RequestTodaySave(bool& tdaysaving, const std::function<void()>& save, const todayfile::LogLine& log);
