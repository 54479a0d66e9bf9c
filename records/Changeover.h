#pragma once
// The changeover in the running program: the check of every block
// (MailChangeover) and the work that ends the weather day (DoChangeover),
// over the program's day records, with the mail and upload jobs reached
// through the day records' hooks.
#include "records/DayState.h"

struct DayRecordsContext;

namespace records {

// The changeover check of one block, under the routine error policy: runs
// the changeover when the day ends, then the re-runs' turns
// (core/JobRules.h), its own mail in the mail's turn.
void MailChangeover(DayRecordsContext& p);

// The start-up load's catch-up of a day that ended while the program was
// not running: the day closed, and its changeover mail queued for the check
// of the same block when a "CHANGE" entry asks for one.
void catchUpChangeover(DayRecordsContext& p);

// Ends the weather day whose extremes are ended: the day files, the almanac,
// yesterday's boxes, today's reset, the report and the batch hook.
void DoChangeover(DayRecordsContext& p, const ExtremesRecord& ended);

}  // namespace records
