#pragma once
// What the day records' routines take from the program's state on each call:
// the changeover mode, the file work's surroundings (folder, reading time,
// local save, notices) and the program-log writer.
#include "records/ChangeoverTrigger.h"
#include "records/FileWork.h"
#include "records/TodayFile.h"

struct DayRecordsContext;

namespace records {

// The mode of the last configuration load (tmidnight) with the Units
// dialog's live one-hour option.
ChangeoverTime changeoverMode(const DayRecordsContext& p);

// The program folder, the reading's time, the local-save settings, and the
// notices: program-log lines, the day records' balloon under the heat-index
// box, and a wait of at most 5 s for a file held open elsewhere.
FileWork fileWork(DayRecordsContext& p);

// A program-log message (starting with a blank) stamped with the reading's time.
todayfile::LogLine programLog(const DayRecordsContext& p);

}  // namespace records
