#pragma once
// The monthly summary's state: the almanac's records as a grid of texts, the
// statistics as finished lines, and what the summary reaches outside itself.
#include "records/ChangeoverTrigger.h"

#include <QString>
#include <QStringList>

#include <array>

namespace summary {

// The almanac's records after its header: 34 rows of up to 35 comma-separated
// fields. Columns are numbered from 1 as in the almanac record; a cell that
// the file did not fill (or outside the grid) reads as empty text.
class SummaryGrid {
public:
    static constexpr int Rows = 34;
    static constexpr int Columns = 35;

    const QString& cell(int row, int column) const
    {
        static const QString empty;
        if (row < 0 || row >= rows_ || column < 1 || column > rowData_[row].size())
            return empty;
        return rowData_[row][column - 1];
    }
    int rows() const { return rows_; }
    // False when the grid is full or the line has more fields than columns.
    bool addRow(const QString& line)
    {
        if (rows_ >= Rows || line.count(QLatin1Char(',')) >= Columns)
            return false;
        rowData_[rows_++] = line.split(QLatin1Char(','));
        return true;
    }
    void clear()
    {
        for (int r = 0; r < rows_; ++r)
            rowData_[r].clear();
        rows_ = 0;
    }

private:
    std::array<QStringList, Rows> rowData_;
    int rows_ = 0;
};

// The results of the last summary, read by the report and the page tags.
// They keep their values until the next summary replaces them.
struct MonthlySummary {
    QString almonth;  // the month's name, or "the current month"
    QString alyear;   // four-digit year, or empty
    int ValidEntries = 0;
    int startrepdate = 0;    // day number of the first day covered
    QString startrepmonth;   // its month name
    QString lastDate, lastMonth;  // "DATE" and "MONTH" of the last record
    QString divider;

    // Extremes.
    QString almmaxtemp, almmintemp, almmaxhum, almminhum, almmaxdew, almmindew, almminwc,
        almmaxhi, almmaxbar, almminbar, almmaxintemp, almminintemp, almmaxwind, almmaxrain;
    // Averages.
    QString almmavmaxtemp, almmavmintemp, salmavtemp, almmavmaxhum, almmavminhum, salmavhum,
        almmavmaxbar, almmavminbar, salmavbar, almmavmaxdew, almmavmindew, salmavdew,
        almmavminwc, almmavmaxhi, almmavmaxintemp, almmavminintemp, salmavitemp,
        almmavmaxwind, almmavmaxwdir;
    // Rain.
    double almraintot = 0;
    int nmraindays = 0;
    QString almmtotrain;
    QString dayswrain;      // one entry per line, each ending with CR LF
    QString HTMLdayswrain;  // each entry followed by "<br>"

    // The changeover mode of the last summary's almanac, which dates the
    // month's extremes and rain days and names the hours of the rain list,
    // and its offset: the seconds before 23:59:59 that still belong to a
    // record's own date.
    records::ChangeoverTime mode = records::ChangeoverTime::Midnight;
    int offsetsecs = 0;
    // The record of the extreme found last; the next extreme starts from it,
    // also in the next summary.
    int position = 0;

    // Set while a summary runs: a second one is refused meanwhile.
    bool busy = false;
};

}  // namespace summary
