#pragma once
// The day records the station link drives: today's extremes and their file,
// the gust and chill extremes of a wind record, the automatic report and the
// data-log timer.
class Program;

// The day processing of the current reading (every block); nothing until
// start-up is complete.
void extremes(Program& p);
// Saves today's extremes to ostreTDay.log when they are complete; always
// clears tdaysaving as its last step.
void SaveExtremes(Program& p);
// Raises today's highest gust and lowers today's lowest wind chill.
void UpdateGustChill(Program& p);
// The automatic monthly report for the additional-data window.
void AutoGenreport(Program& p);
// The 60-second data-log timer.
void TimLog_Timer(Program& p);
// Today's extremes start again (maxima -999, minima 999, lowest pressure 9999).
void ResetTodayExtremes(Program& p);
// Removes yesterday's record file ostreYDay.log when it exists.
void DeleteYesterdayFile(Program& p);
