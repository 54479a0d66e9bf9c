#pragma once
// The monthly summary: one almanac file turned into the text report
// OTLSummary.txt of the program folder, the statistics left in
// MonthlySummary for the page tags, and (unless asked for from a menu) the
// summary page.
#include "records/SummaryHost.h"
#include "records/SummaryState.h"
#include "records/SummaryStats.h"

#include <QString>

class QIODevice;
struct ChangeoverSettings;
struct RainAccounting;
struct UnitState;

namespace summary {

// What a summary reads besides its almanac.
struct SummaryContext {
    QString folder;  // the program folder
    const ChangeoverSettings& changeover;
    const UnitState& units;
    const RainAccounting& rain;  // DaySinceRain and LastRain of today
};

enum class SummaryResult {
    Done,          // report written (and the page made when asked for)
    NotValid,      // the first record has no rain column: not an almanac
    AlmanacError,  // more records or fields than the grid holds: "Almanac Error" shown
    Failed,        // any other failure: "Ostrel Error" shown
    Busy,          // another summary is running: refused, nothing touched
};

// The summary set AlFileErr: the file is not a valid almanac.
inline bool AlFileErr(SummaryResult r)
{
    return r == SummaryResult::NotValid || r == SummaryResult::AlmanacError;
}

// The report and result of one summary, without touching any file.
struct SummaryText {
    SummaryResult result = SummaryResult::Done;
    QString report;          // what the report holds (up to a failure)
    SummaryFailure failure;  // when result is Failed
};

// Summarises the almanac read from in. AFname names the month; dates without
// a year are read in the archive's year when its name carries one, else in
// currentYear.
SummaryText buildSummary(QIODevice& in, const QString& AFname, int currentYear,
                         const SummaryContext& c, MonthlySummary& s);

// Holds the busy flag of the summaries for its lifetime when it was free.
class SummaryBusy {
public:
    explicit SummaryBusy(MonthlySummary& s) : s_(s), acquired_(!s.busy) { s_.busy = true; }
    ~SummaryBusy()
    {
        if (acquired_)
            s_.busy = false;
    }
    SummaryBusy(const SummaryBusy&) = delete;
    SummaryBusy& operator=(const SummaryBusy&) = delete;
    bool acquired() const { return acquired_; }

private:
    MonthlySummary& s_;
    bool acquired_;
};

// The summary of the almanac file AFname: OTLSummary.txt rewritten (also
// when the summary fails), the additional-data boxes set, the page made
// unless CalledFromMenu, failures shown as notices. Refused while another
// summary runs.
SummaryResult alanalyse(MonthlySummary& s, const SummaryContext& c, SummaryHost& host,
                        const QString& AFname, bool CalledFromMenu);

// The same for a caller that already holds the busy flag.
SummaryResult alanalyseHeld(MonthlySummary& s, const SummaryContext& c, SummaryHost& host,
                            const QString& AFname, bool CalledFromMenu);

}  // namespace summary
