#pragma once
// The Logs menu's viewers and the program-log prune. A viewer never opens a
// live file: it copies the log to a fixed copy in the program folder and
// opens the copy with the desktop's default handler for it.
#include "core/RunState.h"
#include "platform/WindowSystem.h"

#include <QString>
#include <functional>

// What the viewers work on: a file in use is waited for until the program
// closes; a missing log is told in a balloon notice.
struct LogViewersContext {
    const RunState& run;
    WindowSystem& windows;
};

// "Display Log File": ostrel.dat, seen as logtemp.csv.
void mnuDisplayLog_Click(LogViewersContext& p);
// "Display Almanac": osextreme.log, seen as altemp.csv.
void mnuDisplayAlmanac_Click(LogViewersContext& p);
// "Display Program Log": osrprog.log, seen as plogtemp.log.
void mnuProgLog_Click(LogViewersContext& p);
// "Prune Program Log": keeps the last 10 lines of osrprog.log. The kept lines
// go to osrprog.tmp, which then replaces the log in one rename, so the log is
// whole at every moment.
void mnuClearProgLog_Click(LogViewersContext& p);

namespace LogViewersTesting {
// Replaces the final rename of the prune (from, to); an empty function puts
// the real one back. Lets a test make the rename fail.
void setRename(std::function<bool(const QString& from, const QString& to)> rename);
}  // namespace LogViewersTesting
