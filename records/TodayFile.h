#pragma once
// The today's-extremes file ostreTDay.log: 33 lines (stamp, the fourteen
// extremes with their times, the gust direction, rain today, days since rain
// and the last rain day's amount), 8-bit text with CR LF, numbers with the
// locale's decimal separator. It lets a restart within the weather day carry
// on with the day's extremes.
#include "records/DayState.h"
#include "station/StationState.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace todayfile {

using LogLine = std::function<void(const QString&)>;  // one program-log message, starting with a blank

inline const QString FileName = QStringLiteral("ostreTDay.log");
inline const QString BadName = QStringLiteral("ostreTDay.bad");
constexpr int LineCount = 33;

// The file's 33 lines; the stamp is the reading's time plus 10 seconds.
QByteArray text(const DayExtremes& e, const RainAccounting& rain, const QDateTime& dtvar);

// A save is due once a reading has set the date and all eight main extremes
// (outdoor temperature and humidity high and low, rain rate, pressure high
// and low, gust) have left their start values.
bool due(const DayExtremes& e, const QString& logdate);

// What a valid file holds.
struct Record {
    QDateTime stamp;
    DayExtremes ext;  // the values, times and gust direction (boxes and raw forms untouched)
    double DaySinceRain = 0;
    double LastRain = 0;
};

// The file's text read back; nothing when it is short or a stamp or value
// line does not read.
std::optional<Record> parse(const QByteArray& data);

}  // namespace todayfile

enum class TodaySave { Written, NotDue, Failed };

// Rewrites folder/ostreTDay.log when a save is due, through a temporary file
// renamed over the old one, so the file is always the old or the new whole
// version. A failure is logged in one line. Clears tdaysaving on every path.
TodaySave SaveExtremes(const QString& folder, const DayExtremes& e, const RainAccounting& rain,
                       const StationClock& clock, bool& tdaysaving, const todayfile::LogLine& log);

// The save of the exit paths and the LAN server: when another save holds
// tdaysaving, waits for it (yielding, at most limitMs; then logs one line
// and skips); otherwise sets the flag and runs save, which clears it.
// True when the file is up to date.
bool RequestTodaySave(bool& tdaysaving, const std::function<void()>& save, const todayfile::LogLine& log,
                      int limitMs = 5000);

struct TodayFileRead {
    enum Status { Missing, Valid, Invalid } status = Missing;
    todayfile::Record record;
};

// Reads folder/ostreTDay.log for the start-of-day load. A short or unreadable
// file is Invalid: it is renamed to ostreTDay.bad and one line is logged, and
// the caller starts the day from the start values.
TodayFileRead ReadTodayFile(const QString& folder, const todayfile::LogLine& log);

// Puts a valid file's values, times, direction and rain into the record.
void ApplyTodayRecord(const todayfile::Record& r, DayExtremes& e, RainAccounting& rain);
