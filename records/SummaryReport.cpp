/*
 * Builds the monthly summary from one almanac. buildSummary loads the file into a SummaryGrid,
 * checks it, fills MonthlySummary through CalcSummaryStats and appends the report sections.
 * alanalyseHeld opens the file, writes OTLSummary.txt in the platform code page, sets the
 * additional-data rain boxes, makes the page when asked, and turns the result into notices and a
 * log line. ReportText ends each report line with CRLF. alanalyse only adds taking the busy flag.
 */
#include "records/SummaryReport.h"

#include "core/NumberText.h"
#include "core/Settings.h"
#include "core/Units.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DateText.h"
#include "platform/Files.h"
#include "platform/Services.h"
#include "records/AlmanacReader.h"
#include "records/DayState.h"
#include "records/SummaryDates.h"
#include "records/SummaryPage.h"
#include "records/SummaryTags.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <new>

namespace summary {
namespace {

const QString CurrentMonth = QStringLiteral("the current month");

QString number(double v, num::Precision p = num::Precision::Double)
{
    return num::display(v, p);
}

// The changeover hours of the rain list.
QString cotime(records::ChangeoverTime mode)
{
    // Midnight, and any value outside the three cases, reads as "Midnight".
    switch (mode) {
    case records::ChangeoverTime::NineAm: return QStringLiteral("9.00 am");
    case records::ChangeoverTime::TenAm: return QStringLiteral("10.00 am");
    case records::ChangeoverTime::Midnight: break;
    }
    return QStringLiteral("Midnight");
}

// The year an archive's name carries ("20" and two digits), else 0.
int archiveYear(const QString& alyear)
{
    // Only exactly four ASCII digits count: "2023" gives 2023, while "23" or "20x3" gives 0, and a
    // 0 makes buildSummary fall back to the current year.
    if (alyear.size() != 4)
        return 0;
    for (const QChar ch : alyear)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return alyear.toInt();
}

class ReportText {
public:
    // Holds only a reference, so each temporary ReportText appends to the same report string.
    explicit ReportText(QString& out) : out_(out) {}
    ReportText& operator<<(const QString& line)
    {
        out_ += line;
        out_ += QStringLiteral("\r\n");
        return *this;
    }
    ReportText& blank() { return *this << QString(); }

private:
    QString& out_;
};

void startReport(const QString& AFname, MonthlySummary& s, QString& report)
{
    // GetSummaryMonth fills s.almonth and s.alyear from AFname before the heading uses them.
    GetSummaryMonth(AFname, s);
    ReportText(report) << QStringLiteral("Ostrel monthly summary for ") + s.almonth + QLatin1Char(' ') + s.alyear;
    ReportText(report).blank();
}

void writeSections(const SummaryContext& c, const MonthlySummary& s, QString& report)
{
    ReportText r(report);
    r << QStringLiteral("Maximums and minimums");
    r.blank();
    r << s.almmaxtemp << s.almmintemp;
    r.blank();
    r << s.almmaxhum << s.almminhum;
    r.blank();
    r << s.almmaxdew << s.almmindew;
    r.blank();
    r << s.almminwc << s.almmaxhi;
    r.blank();
    r << s.almmaxbar << s.almminbar;
    r.blank();
    r << s.almmaxwind;
    r.blank();
    r << s.almmaxintemp << s.almminintemp;
    r << s.divider;
    r.blank();
    r << QStringLiteral("Averages");
    r.blank();
    r << s.salmavtemp << s.almmavmaxtemp << s.almmavmintemp;
    r.blank();
    r << s.salmavhum << s.almmavmaxhum << s.almmavminhum;
    r.blank();
    r << s.salmavdew << s.almmavmaxdew << s.almmavmindew;
    r.blank();
    r << s.almmavminwc << s.almmavmaxhi;
    r.blank();
    r << s.salmavbar << s.almmavmaxbar << s.almmavminbar;
    r.blank();
    r << s.salmavitemp << s.almmavmaxintemp << s.almmavminintemp;
    r << s.divider;
    r.blank();
    r << QStringLiteral("Rainfall summary:");
    const QString hours = cotime(s.mode);
    r << QStringLiteral("(Entries are for the 24 hours ") + hours + QStringLiteral(" to ") + hours
            + QStringLiteral(" on the indicated dates)");
    r.blank();
    // dayswrain is added as it stands, with no line end added after it.
    report += s.dayswrain;
    r.blank();
    r << QStringLiteral("Number of rainfall days: ") + number(s.nmraindays);
    r << s.almmaxrain;
    r << s.almmtotrain;
    // Days since rain and the last rainfall come from today's running record, so they are shown
    // only when the summary names the current month.
    if (s.almonth == CurrentMonth) {
        r << QStringLiteral("Days Since Rain: ") + number(c.rain.DaySinceRain);
        r << QStringLiteral("Last rainfall amount: ") + number(c.rain.LastRain, num::Precision::Single)
                + QLatin1Char(' ') + c.units.runit;
    }
    r.blank();
    r.blank();
    r << s.almmavmaxwind;
    r << s.almmavmaxwdir;
}

// Works on a copy of t, keeping the report text written so far.
SummaryText failed(SummaryText t, int number, const QString& description)
{
    t.result = SummaryResult::Failed;
    t.failure = {number, description};
    return t;
}

}  // namespace

SummaryText buildSummary(QIODevice& in, const QString& AFname, int currentYear, const SummaryContext& c,
                         MonthlySummary& s)
{
    SummaryText out;
    startReport(AFname, s, out.report);
    const int archive = archiveYear(s.alyear);
    const int year = archive ? archive : currentYear;

    SummaryGrid grid;
    const AlmanacLoad load = LoadAlmanac(in, grid);
    switch (load.status) {
    case AlmanacLoad::Status::Ok: break;
    // A grid overflow returns with no failure number; the "Almanac Error" notice is raised later
    // by alanalyseHeld.
    case AlmanacLoad::Status::GridBound: out.result = SummaryResult::AlmanacError; return out;
    case AlmanacLoad::Status::NothingAfterHeader: return failed(out, 62, QStringLiteral("Input past end of file"));
    case AlmanacLoad::Status::ReadError: return failed(out, 57, QStringLiteral("Device I/O error"));
    }
    // An almanac whose first record has no rain column, or that holds no
    // record at all, is not one.
    if (grid.cell(0, 32).isEmpty() || load.ValidEntries == 0) {
        out.result = SummaryResult::NotValid;
        return out;
    }
    // N is capped at the grid's rows, so the last-record cells read below stay inside the grid.
    const int N = qMin(load.ValidEntries, grid.rows());
    s.ValidEntries = load.ValidEntries;
    s.mode = summaryMode(load, c.changeover);
    s.divider = QString(60, QLatin1Char('-'));
    // Except with a midnight changeover, the first record is taken to close a period that began
    // the day before, so a first record of 1 May starts the report on 30 April. A date that does
    // not read leaves the start fields as they were.
    if (const auto first = readRecordDate(grid.cell(0, 1), grid.cell(0, 2), year)) {
        const QDate day = s.mode == records::ChangeoverTime::Midnight ? *first : first->addDays(-1);
        s.startrepdate = day.day();
        s.startrepmonth = platform::fileMonthName(day.month());
    }
    // The last date and month are copied as text, not read as a date.
    s.lastDate = grid.cell(N - 1, 1);
    s.lastMonth = grid.cell(N - 1, 2);
    ReportText r(out.report);
    r << QStringLiteral("There are ") + number(s.ValidEntries) + QStringLiteral(" entries in the selected almanac file");
    r << QStringLiteral("covering the period ") + number(s.startrepdate) + QLatin1Char(' ') + s.startrepmonth
            + QStringLiteral(" to ") + s.lastDate + QLatin1Char(' ') + s.lastMonth + QLatin1Char('.');
    r << s.divider;
    r.blank();
    // A SummaryFailure from the statistics keeps the heading and period lines already written.
    try {
        CalcSummaryStats(grid, N, c.units, year, s);
    } catch (const SummaryFailure& f) {
        out.result = SummaryResult::Failed;
        out.failure = f;
        return out;
    }
    writeSections(c, s, out.report);
    return out;
}

SummaryResult alanalyse(MonthlySummary& s, const SummaryContext& c, SummaryHost& host, const QString& AFname,
                        bool CalledFromMenu)
{
    SummaryBusy busy(s);
    if (!busy.acquired())
        return SummaryResult::Busy;
    return alanalyseHeld(s, c, host, AFname, CalledFromMenu);
}

SummaryResult alanalyseHeld(MonthlySummary& s, const SummaryContext& c, SummaryHost& host,
                            const QString& AFname, bool CalledFromMenu)
{
    const QString reportPath = c.folder + QStringLiteral("/OTLSummary.txt");
    SummaryText t;
    bool reportWritten = false;
    try {
        // Only a regular file: a device or a pipe could block or never end.
        QFile in(AFname);
        if (QFileInfo(AFname).isFile() && in.open(QIODevice::ReadOnly)) {
            t = buildSummary(in, AFname, platform::clock().now().date().year(), c, s);
        } else {
            // Without an open file the heading is still written, so the failed report still names
            // the month.
            startReport(AFname, s, t.report);
            t = QFileInfo::exists(AFname) ? failed(t, 75, QStringLiteral("Path/File access error"))
                                          : failed(t, 53, QStringLiteral("File not found"));
        }
        // The report is rewritten before the result is looked at, so a failure also replaces the
        // previous OTLSummary.txt.
        reportWritten = platform::replaceFile(reportPath, platform::toCodePage(t.report));
        if (t.result == SummaryResult::Done) {
            // The rain boxes are set from the total and rain-day count left in s, even when the
            // report could not be written.
            host.setMonthRain(number(s.almraintot) + QLatin1Char(' ') + c.units.runit, number(s.nmraindays));
            if (!reportWritten)
                t = failed(t, 75, QStringLiteral("Path/File access error (OTLSummary.txt)"));
            else if (!CalledFromMenu)
                makeSummaryPage(c.folder, host, summaryTagResolver(s, c.rain, c.units));
        }
    } catch (const SummaryFailure& f) {
        t.result = SummaryResult::Failed;
        t.failure = f;
    } catch (const std::bad_alloc&) {
        // Out-of-memory errors and other standard exceptions become Failed here, so they reach the
        // notice and the log below instead of the caller.
        t = failed(t, 7, QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        t = failed(t, 51, QStringLiteral("Internal error: ") + QString::fromLocal8Bit(e.what()));
    }

    // NotValid and Busy show nothing here; for NotValid the menu commands give their own notice.
    switch (t.result) {
    case SummaryResult::Done:
    case SummaryResult::NotValid:
    case SummaryResult::Busy:
        break;
    case SummaryResult::AlmanacError:
        host.notice(QStringLiteral("Almanac Error"),
                    QStringLiteral("There is a problem with the almanac file ... please check it!"), 10000);
        host.focusMainWindow();
        break;
    case SummaryResult::Failed:
        host.notice(QStringLiteral("Ostrel Error"),
                    QStringLiteral("Error ") + QString::number(t.failure.number) + t.failure.description
                        + QStringLiteral(" encountered in alanalyse"),
                    10000);
        // The notice closes by itself; the log keeps which file was not read.
        host.log(QStringLiteral(" Monthly summary not made from ") + QFileInfo(AFname).fileName()
                 + QStringLiteral(": Error ") + QString::number(t.failure.number) + QLatin1Char(' ')
                 + t.failure.description.trimmed());
        host.focusMainWindow();
        break;
    }
    return t.result;
}

}  // namespace summary
