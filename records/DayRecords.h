#pragma once
// The day records as the station link and the program drive them: the day
// processing of every block, the gust and chill of a wind record, and the
// saves of the today file.
#include "records/TodayFile.h"

struct DayRecordsContext;
struct StationReading;

// The day processing of a block's reading (every block): the first pass's
// load, the sun times, today's extremes, rain today and its alarm, the
// changeover check and the scheduled tasks, under the routine error policy.
void extremes(DayRecordsContext& p, const StationReading& reading);
// A change of units shown at once: the boxes of the day's extremes,
// yesterday's and rain today take the units just derived (each keeps its
// number in station units), and the data log writes its units line. The
// day files are reloaded, and the graph store starts again, with the next
// block's day processing.
void showUnitsChange(DayRecordsContext& p);
// Folds a separate wind record's gust and chill into today's extremes; false
// when the day took nothing of it (start-up, a wind sensor gate).
bool UpdateGustChill(DayRecordsContext& p, const StationReading& reading);
// Rewrites ostreTDay.log when a save is due (every 30th block, the almanac's
// rain counts, the days-since-rain editor, the exit, a LAN client's request).
TodaySave SaveExtremes(DayRecordsContext& p);
