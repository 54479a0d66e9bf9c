#pragma once
// The tags of the summary page: each 14-character tag of the page template
// stands for one statistic of the last summary.
#include "records/SummaryHost.h"
#include "records/SummaryState.h"

#include <QString>

struct RainAccounting;
struct UnitState;

namespace summary {

// The changeover word of the page: "Midnight", "9:00am" or "10:00am".
QString cotimestr(records::ChangeoverTime mode);

// The text of one tag (matched exactly, case included); "" for any other text.
QString Sumresolvtag(const MonthlySummary& s, const RainAccounting& rain, const UnitState& units,
                     const QString& tag);

// Sumresolvtag over these states, for the template scan. The states must
// outlive the resolver.
TagResolver summaryTagResolver(const MonthlySummary& s, const RainAccounting& rain, const UnitState& units);

}  // namespace summary
