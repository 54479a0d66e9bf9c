/*
 * Both routines take the context and do nothing with it.
 */
#include "records/ReportJobs.h"

void AutoGenreport(DayRecordsContext&) {}

void TimLog_Timer(DayRecordsContext&) {}
