#pragma once
// The monthly summaries in the running program: what they reach outside the
// day records (notices, focus, the additional-data boxes, the file dialog,
// the program log, the template scan of web publishing, the Reports menu's
// item), the automatic report as the day records' hook, and the two Reports
// menu commands.
class Program;

// Fills the day records' AutoGenreport hook and the desktop's two summary
// commands.
void wireMonthlySummaries(Program& p);

// The automatic report of the current month (or of last month's archive on
// the first weather day of a month), with its page unless the additional-data
// window is open.
void runAutoGenreport(Program& p);
// "Monthly Summary (choose file)" and "Monthly Summary (current month)".
void runChosenMonthSummary(Program& p);
void runCurrentMonthSummary(Program& p);
