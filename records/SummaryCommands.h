#pragma once
// The two "Monthly Summary" commands of the Reports menu and the automatic
// report: each picks an almanac file and hands it to the summary. The current
// month's almanac osextreme.log is always summarised through a fresh copy,
// altemp.csv, made at that moment.
#include "records/SummaryReport.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace summary {

// How the report is shown: with no program named, the desktop's handler for
// text files opens it; otherwise that program is started with the report's
// path as its one argument (never a command line).
struct SummaryViewer {
    QString program;
};

// The archive file name (no folder) of the month before the weather day of
// the reading time dtvar; empty when there is none.
using ArchiveNameFn = std::function<QString(const QDateTime& dtvar)>;

// The archive the almanac's roll-over writes at dtvar (records::almanacArchive:
// "al" + the month of dtvar minus 25 days + the two-digit year of the
// computer's date minus one day + ".csv"); empty while dtvar is not valid.
QString lastMonthArchiveName(const QDateTime& dtvar);

enum class CopyResult { Copied, NoAlmanac, InUse, Failed };

// Copies osextreme.log over altemp.csv in one step. When another program
// holds the almanac open: one log line and InUse, without waiting. A failed
// copy is logged.
CopyResult refreshAlmanacCopy(const QString& folder, SummaryHost& host);

// "Monthly Summary (choose file)": the user picks an almanac file; its report
// is shown in the viewer.
void mnuAlMonth_Click(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, const SummaryViewer& viewer);

// "Monthly Summary (current month)": the report of osextreme.log, shown in
// the viewer; "No almanac file has been created yet for this month" when the
// month has none.
void mnuAutoReport_Click(MonthlySummary& s, const SummaryContext& c, SummaryHost& host,
                         const SummaryViewer& viewer);

// The automatic report: the current month's almanac or, when the month has
// none yet, last month's archive, silently; the page too unless the
// additional-data window is open. Nothing happens while another summary runs.
void AutoGenreport(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, bool Additional_Open,
                   const QDateTime& dtvar, const ArchiveNameFn& archiveName = lastMonthArchiveName);

}  // namespace summary
