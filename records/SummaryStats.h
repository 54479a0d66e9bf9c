#pragma once
// The statistics of the monthly summary: the month's extremes with the time
// and date each was reached, its rain total and rain days, and its averages,
// each left as a finished line of text.
#include "records/SummaryState.h"

#include <QString>

struct ChangeoverSettings;
struct UnitState;

namespace summary {

struct AlmanacLoad;

// A failure that ends the summary with the "Ostrel Error" notice: a number
// and a description, shown joined without a separator.
struct SummaryFailure {
    int number = 0;
    QString description;
};

// The mode an almanac was written in, from its own marker line ("Midnight"
// first, then "10.00am", then "9.00am"); the settings only when the file
// names none. One mode dates the whole summary.
records::ChangeoverTime summaryMode(const AlmanacLoad& load, const ChangeoverSettings& settings);

// Seconds before 23:59:59 that still belong to a record's own date: times
// after 09:00 (or 10:00) belong to the day before. 0 for midnight.
int changeoverOffset(records::ChangeoverTime mode);

// Computes every statistic from the first N rows of the grid, in the order
// extremes, rain, averages. Dates without a year are read in the given year.
// Throws SummaryFailure when the first record's month, or (with a 9.00 am or
// 10.00 am changeover) a rain day's date, cannot be read.
void CalcSummaryStats(const SummaryGrid& grid, int N, const UnitState& units, int year,
                      MonthlySummary& s);

}  // namespace summary
