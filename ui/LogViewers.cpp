#include "ui/LogViewers.h"

#include "core/TextViewer.h"
#include "core/UtilityModules.h"
#include "platform/FileCopy.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "core/WindowActions.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

LogViewerJobs::LogViewerJobs(QObject* parent) : QObject(parent)
{
    heldTimer_.setInterval(LogHeldLookMs);
    batchTimer_.setInterval(0);
    connect(&heldTimer_, &platform::Timer::tick, this, [this] {
        ++heldLooks_;
        runSteps(held_, heldTimer_);
    });
    connect(&batchTimer_, &platform::Timer::tick, this, [this] { runSteps(batches_, batchTimer_); });
}

void LogViewerJobs::whileHeld(std::function<bool()> step)
{
    held_.append(std::move(step));
    heldTimer_.start();
}

void LogViewerJobs::inBatches(std::function<bool()> step)
{
    batches_.append(std::move(step));
    batchTimer_.start();
}

void LogViewerJobs::runSteps(QList<std::function<bool()>>& steps, platform::Timer& timer)
{
    // A step may add steps of its own; they run from the next tick on.
    QList<std::function<bool()>> now;
    now.swap(steps);
    QList<std::function<bool()>> left;
    for (auto& step : now) {
        if (!step())
            left.append(std::move(step));
    }
    left.append(steps);
    steps.swap(left);
    if (steps.isEmpty())
        timer.stop();
}

namespace {

std::function<bool(const QString&, const QString&)>& renameHook()
{
    static std::function<bool(const QString&, const QString&)> hook;
    return hook;
}

// Puts from in the place of to in one step: to is never missing.
bool renameOver(const QString& from, const QString& to)
{
    if (renameHook())
        return renameHook()(from, to);
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Runs work once no other program holds the file: at once when none does,
// else on the first look that finds it free. Nothing runs once the program
// has begun to close.
void whenFree(LogViewersContext& p, const QString& path, std::function<void()> work)
{
    if (p.run.ProgramClosing)
        return;
    if (!OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path)) {
        work();
        return;
    }
    const RunState& run = p.run;
    p.jobs.whileHeld([&run, path, work = std::move(work)] {
        if (run.ProgramClosing)
            return true;
        if (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path))
            return false;
        work();
        return true;
    });
}

void notice(LogViewersContext& p, const QString& title, const QString& text, const QString& icon)
{
    raiseNotice(p.windows, QStringLiteral("TxtHeatInd"), title, text, icon, 5000);
}

struct LogView {
    const char* live;
    const char* copy;
    const char* title;
    const char* missing;
};

// The copy's first line when only the newest part of the log is shown.
QByteArray leftOutLine(const QString& name, qint64 skipped)
{
    return QStringLiteral("(The first %1 bytes of %2 are left out here: only its newest %3 MB follow.)\r\n")
        .arg(skipped)
        .arg(name)
        .arg(platform::kMaxReadBytes / (1024 * 1024))
        .toLocal8Bit();
}

void copyAndShow(const LogView& v)
{
    const QString name = QString::fromLatin1(v.live);
    const QString live = platform::programFile(name);
    const QString copy = platform::programFile(QString::fromLatin1(v.copy));
    QString problem;
    if (!platform::streamCopyNewest(
            live, copy, platform::kMaxReadBytes, [&name](qint64 skipped) { return leftOutLine(name, skipped); },
            nullptr, &problem)) {
        platform::boxes().tell(QStringLiteral("%1 cannot be shown:\r\n%2").arg(QDir::toNativeSeparators(live), problem),
                               platform::MsgIcon::Exclamation, QStringLiteral("Ostrel Message"));
        return;
    }
    showTextFile(copy);
}

void viewLog(LogViewersContext& p, const LogView& v)
{
    ModPlaySound::Click();
    const QString live = platform::programFile(QString::fromLatin1(v.live));
    if (!Module1::FileExists(live)) {
        notice(p, QString::fromLatin1(v.title), QString::fromLatin1(v.missing), QStringLiteral("i"));
        return;
    }
    whenFree(p, live, [v] { copyAndShow(v); });
}

// Reads a file line by line (an LF ends a line, a CR before it is dropped; a
// last line without an end counts too). Reading goes on past the end seen
// before, so lines appended meanwhile are read as well.
class LineReader {
public:
    explicit LineReader(QFile& f) : f_(f) {}

    bool next(QByteArray& line)
    {
        for (;;) {
            const qsizetype nl = buf_.indexOf('\n', pos_);
            if (nl >= 0) {
                line = buf_.mid(pos_, nl - pos_);
                pos_ = nl + 1;
                if (line.endsWith('\r'))
                    line.chop(1);
                return true;
            }
            buf_.remove(0, pos_);
            pos_ = 0;
            const QByteArray more = f_.read(64 * 1024);
            if (more.isEmpty()) {
                if (buf_.isEmpty())
                    return false;
                line = buf_;
                buf_.clear();
                if (line.endsWith('\r'))
                    line.chop(1);
                return true;
            }
            buf_ += more;
        }
    }

private:
    QFile& f_;
    QByteArray buf_;
    qsizetype pos_ = 0;
};

constexpr int kKeep = 10;
constexpr int kPruneBatchLines = 2000;

int& pruneBatchHook()
{
    static int lines = 0;
    return lines;
}

int pruneBatch()
{
    return pruneBatchHook() > 0 ? pruneBatchHook() : kPruneBatchLines;
}

QString progLogPath()
{
    return platform::programFile(QStringLiteral("osrprog.log"));
}

QString pruneWorkPath()
{
    return platform::programFile(QStringLiteral("osrprog.tmp"));
}

// The prune's copy of the kept lines to the work file, which stays locked
// while it is written so that a second prune keeps off.
struct PruneCopy {
    QFile log;
    QFile work;
    LineReader reader{log};
    qint64 count = 0;   // the lines counted before the copy
    qint64 number = 0;  // the lines read so far

    PruneCopy() : log(progLogPath()), work(pruneWorkPath()) {}
    ~PruneCopy()
    {
        if (work.isOpen())
            abandon();  // ended with the program: the log stays as it was
    }

    void abandon()
    {
        work.close();
        QFile::remove(work.fileName());
    }

    // Copies a batch of lines; true once the copy has ended, in place or
    // abandoned.
    bool batch(const RunState& run)
    {
        if (run.ProgramClosing) {
            abandon();
            return true;
        }
        QByteArray line;
        for (int i = pruneBatch(); i > 0; --i) {
            if (!reader.next(line)) {
                finish();
                return true;
            }
            ++number;
            if (number > count - kKeep) {
                line += "\r\n";
                if (work.write(line) != line.size()) {
                    abandon();
                    return true;
                }
            }
        }
        return false;
    }

    void finish()
    {
        log.close();
        const bool written = work.flush() && ::fsync(work.handle()) == 0;
        work.close();
        if (!written || !renameOver(work.fileName(), log.fileName()))
            QFile::remove(work.fileName());  // the log stays as it was
    }
};

void startPruneCopy(LogViewersContext& p, qint64 count)
{
    auto copy = std::make_shared<PruneCopy>();
    copy->count = count;
    if (!copy->log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    if (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(copy->work.fileName()))
        return;
    if (!copy->work.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    ::flock(copy->work.handle(), LOCK_EX | LOCK_NB);
    // The first batch now; the rest on the passes of the event loop, with
    // whatever is appended to the log meanwhile.
    if (copy->batch(p.run))
        return;
    const RunState& run = p.run;
    p.jobs.inBatches([&run, copy] { return copy->batch(run); });
}

void countThenPrune(LogViewersContext& p)
{
    qint64 count = 0;
    {
        QFile log(progLogPath());
        if (!log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return;
        LineReader r(log);
        QByteArray line;
        while (r.next(line))
            ++count;
    }
    if (count <= kKeep) {
        notice(p, QStringLiteral("Log File"), QStringLiteral("There are already 10 or less entries in the program log"),
               QStringLiteral("i"));
        return;
    }
    whenFree(p, progLogPath(), [p, count]() mutable { startPruneCopy(p, count); });
}

}  // namespace

void mnuDisplayLog_Click(LogViewersContext& p)
{
    viewLog(p, {"ostrel.dat", "logtemp.csv", "Log File Error", "No log file has been created yet"});
}

void mnuDisplayAlmanac_Click(LogViewersContext& p)
{
    viewLog(p, {"osextreme.log", "altemp.csv", "Almanac File Error",
                "No almanac file has been created yet for this month"});
}

void mnuProgLog_Click(LogViewersContext& p)
{
    viewLog(p, {"osrprog.log", "plogtemp.log", "Program Log File Error",
                "No program log file has been created yet"});
}

void mnuClearProgLog_Click(LogViewersContext& p)
{
    ModPlaySound::Click();
    if (!Module1::FileExists(progLogPath())) {
        notice(p, QStringLiteral("Log File Error"), QStringLiteral("No program log file exists"), QStringLiteral("!"));
        return;
    }
    const auto answer = platform::boxes().show(
        QStringLiteral("Are you sure you want to clear all but\r\nthe last 10 entries from the program log?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Ostrel message"));
    if (answer != platform::MsgResult::Yes)
        return;
    whenFree(p, progLogPath(), [p]() mutable { countThenPrune(p); });
}

namespace LogViewersTesting {

void setRename(std::function<bool(const QString& from, const QString& to)> rename)
{
    renameHook() = std::move(rename);
}

void setPruneBatch(int lines)
{
    pruneBatchHook() = lines;
}

}  // namespace LogViewersTesting
