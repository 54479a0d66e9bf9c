#pragma once
// Reading an almanac file for the monthly summary: the month it names, its
// changeover markers, its record count and its records as a grid of texts.
// The file may be hand-edited, picked by the user or received from a LAN
// server, so nothing in it is trusted: the grid's bounds are checked before
// a row is stored and a line is never longer than the grid can hold.
#include "records/SummaryState.h"

#include <QString>

class QIODevice;

namespace summary {

// What the reading found besides the grid.
struct AlmanacLoad {
    enum class Status {
        Ok,
        NothingAfterHeader,  // an empty file, or no line after its header
        GridBound,           // more rows or fields than the grid holds, or a line far too long
        ReadError,           // the device failed while reading
    };
    Status status = Status::Ok;
    // Set when a line anywhere holds "Midnight", "9.00am" or "10.00am".
    bool midalm = false, ninealm = false, tenalm = false;
    int ValidEntries = 0;  // record lines: the first non-blank character is a digit
    int headerLines = 0;   // non-record lines among the first nine: skipped
};

// The longest line an almanac may hold (a record is about 250 characters).
constexpr qsizetype MaxAlmanacLine = 64 * 1024;

// Reads the almanac into grid (cleared first): the header skipped, every
// following line one row, split at every ",". Reading stops at the first line
// the grid cannot take.
AlmanacLoad LoadAlmanac(QIODevice& in, SummaryGrid& grid);

// The month and year named by the almanac's file name (the file name alone,
// never its folders): the last month whose full locale name the name holds
// (unchanged when none), "20" + the two characters before ".csv"; a name
// holding "temp" (the current month's copy) gives "the current month" and no
// year.
void GetSummaryMonth(const QString& AFname, MonthlySummary& s);

}  // namespace summary
