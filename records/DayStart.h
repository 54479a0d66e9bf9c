#pragma once
// The start-of-day load in the running program (ResYesterday): the units
// line and graph reset after a change of units, both day files into the
// record and the boxes, the catch-up of a changeover missed while the
// program was not running, and then the graph data.
struct DayRecordsContext;

namespace records {

void ResYesterday(DayRecordsContext& p);

}  // namespace records
