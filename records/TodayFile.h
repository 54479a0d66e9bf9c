#pragma once
// Saving today's extremes to the today file ostreTDay.log (its layout and
// reader are those of the day files, records/DayFiles.h), so that a restart
// within the weather day carries on with the day's extremes.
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

// Rewrites folder/ostreTDay.log when a save is due, stamped with the reading
// plus 10 seconds, through a temporary file renamed over the old one, so the
// file is always the old or the new whole version. A failure is logged in
// one line. The save runs to its end without waiting on anything, so none
// is ever under way when another is asked for.
TodaySave SaveExtremes(const QString& folder, const DayExtremes& e, const RainAccounting& rain,
                       const StationClock& clock, const todayfile::LogLine& log);
