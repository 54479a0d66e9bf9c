#pragma once
// The automatic monthly report and the data-log timer. Least forms: the
// report makes nothing and the timer writes no record. Their own routines
// (records/SummaryCommands.h, records/DataLog.h) are built but not yet wired
// in; these stand in for them until they are.
struct DayRecordsContext;

// The automatic monthly report for the additional-data window. Least form:
// does nothing yet.
void AutoGenreport(DayRecordsContext& p);
// The 60-second data-log timer. Least form: writes no record yet.
void TimLog_Timer(DayRecordsContext& p);
