#pragma once
// The Logs menu's viewers and the program-log prune. A viewer never opens a
// live file: it copies the log to a fixed copy in the program folder and
// opens the copy with the desktop's default handler for it. A log larger
// than the program's read bound is seen from its newest part, the copy's
// first line saying how much was left out; a log that cannot be copied is
// told in a box with the reason.
#include "core/RunState.h"
#include "platform/Timer.h"
#include "platform/WindowSystem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// How often a log that another program holds is looked at again.
constexpr int LogHeldLookMs = 100;

// The viewers' and the prune's work that goes on after their command has
// returned: a step that waits for a log another program holds runs again on
// every look until it is done, and the prune's copy runs a batch of lines on
// each pass of the event loop, so the window and the station link run
// meanwhile. A step returns true when it is done.
class LogViewerJobs : public QObject {
    Q_OBJECT
public:
    explicit LogViewerJobs(QObject* parent = nullptr);

    // A viewer or a prune waits for its log, or a prune copies.
    bool busy() const { return !held_.isEmpty() || !batches_.isEmpty(); }
    // How often a held log has been looked at.
    int heldLooks() const { return heldLooks_; }

    // Runs step on each look until it returns true.
    void whileHeld(std::function<bool()> step);
    // Runs step on each pass of the event loop until it returns true.
    void inBatches(std::function<bool()> step);

private:
    static void runSteps(QList<std::function<bool()>>& steps, platform::Timer& timer);
    QList<std::function<bool()>> held_;
    QList<std::function<bool()>> batches_;
    platform::Timer heldTimer_;
    platform::Timer batchTimer_;
    int heldLooks_ = 0;
};

// What the viewers work on: a file in use is waited for until the program
// closes; a missing log is told in a balloon notice.
struct LogViewersContext {
    const RunState& run;
    WindowSystem& windows;
    LogViewerJobs& jobs;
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
// The lines the prune copies in one pass of the event loop; 0 puts the
// program's own number back.
void setPruneBatch(int lines);
}  // namespace LogViewersTesting
