#pragma once
// The data log's one-minute timer TimLog, started once when start-up
// completes: it counts the minutes and writes a record of the latest reading
// every LogMin minutes while logging is on (not on a LAN client, not during
// a changeover, not while the program closes).
struct DayRecordsContext;

void TimLog_Timer(DayRecordsContext& p);
