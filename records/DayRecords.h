#pragma once
// The day records the station link drives. Least forms: the day processing
// runs only its sensor re-checks and the minute tasks (the graph point, the
// wind rose, rnslm.dat); the today file, the gust and chill extremes, the automatic report and
// the data log write and show nothing. The day records' own routines (the day
// processing of records/DayProcessing.h, records/TodayFile.h,
// records/DataLog.h, records/SummaryCommands.h) are built but not yet wired
// in; these stand in for them until they are.
#include "records/DayState.h"

struct DayRecordsContext;

// The day processing of the current reading (every block); nothing until
// start-up is complete. Loads the graph store at its first pass; each block
// re-checks the sensors and runs the minute tasks.
void extremes(DayRecordsContext& p);
// Saves today's extremes to ostreTDay.log. Least form: writes nothing yet;
// clears tdaysaving, which the exit paths and the LAN server wait for.
void SaveExtremes(DayRecordsContext& p);
// Raises today's highest gust and lowers today's lowest wind chill after a
// wind record. Least form: does nothing yet.
void UpdateGustChill(DayRecordsContext& p);
// The automatic monthly report for the additional-data window. Least form:
// does nothing yet.
void AutoGenreport(DayRecordsContext& p);
// The 60-second data-log timer. Least form: writes no record yet.
void TimLog_Timer(DayRecordsContext& p);
// Today's extremes start again (maxima -999, minima 999, lowest pressure 9999).
void ResetTodayExtremes(DayExtremes& e);
// Removes yesterday's record file ostreYDay.log when it exists.
void DeleteYesterdayFile();
