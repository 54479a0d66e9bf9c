/*
 * Decides when today's extremes may be saved and writes them, together with the rain counts, to
 * the today file in the given folder. SaveExtremes asks due first, then builds a TodayFileRecord
 * and reports Written, NotDue or Failed.
 */
#include "records/TodayFile.h"

#include "platform/Files.h"
#include "records/DayFiles.h"

namespace todayfile {

bool due(const DayExtremes& e, const StationClock& clock)
{
    // A single start value left keeps the save off: for example, minbar still at 9999 because no
    // pressure has been taken yet. A cleared log date keeps it off too.
    return clock.sent() && !clock.logdateCleared && e.maxtemp != -999 && e.mintemp != 999 && e.maxhum != -999 && e.minhum != 999
           && e.maxrain != -999 && e.maxbar != -999 && e.minbar != 9999 && e.maxwind != -999;
}

}  // namespace todayfile

TodaySave SaveExtremes(const QString& folder, const DayExtremes& e, const RainAccounting& rain,
                       const StationClock& clock, const todayfile::LogLine& log)
{
    if (!todayfile::due(e, clock) || !clock.dtvar.isValid())
        return TodaySave::NotDue;
    records::TodayFileRecord r;
    r.stamp = clock.dtvar.addSecs(10);
    r.ext = e.values();
    r.DaySinceRain = int(rain.DaySinceRain);
    r.LastRain = float(rain.LastRain);
    if (records::writeTodayFile(folder + QLatin1Char('/') + todayfile::FileName, r))
        return TodaySave::Written;
    // With no log function the failure is still returned as Failed, just not logged.
    if (log)
        log(QStringLiteral(" Today's extremes could not be saved to ") + todayfile::FileName);
    return TodaySave::Failed;
}
