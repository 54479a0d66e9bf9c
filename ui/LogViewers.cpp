#include "ui/LogViewers.h"

#include "core/TextViewer.h"
#include "core/UtilityModules.h"
#include "platform/EventPump.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Launcher.h"
#include "platform/MessageBoxes.h"
#include "platform/Services.h"
#include "core/WindowActions.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <sys/file.h>
#include <unistd.h>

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

// Waits, processing events, while another program holds the file open.
// False when the program began to close meanwhile.
bool waitUntilFree(LogViewersContext& p, const QString& path)
{
    while (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path)) {
        if (p.run.ProgramClosing)
            return false;
        platform::yieldOnce();
    }
    return !p.run.ProgramClosing;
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

void viewLog(LogViewersContext& p, const LogView& v)
{
    ModPlaySound::Click();
    const QString live = platform::programFile(QString::fromLatin1(v.live));
    if (!Module1::FileExists(live)) {
        notice(p, QString::fromLatin1(v.title), QString::fromLatin1(v.missing), QStringLiteral("i"));
        return;
    }
    if (!waitUntilFree(p, live))
        return;
    const QString copy = platform::programFile(QString::fromLatin1(v.copy));
    if (!platform::copyFile(live, copy))
        return;
    showTextFile(copy);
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
    const QString logPath = platform::programFile(QStringLiteral("osrprog.log"));
    const QString workPath = platform::programFile(QStringLiteral("osrprog.tmp"));
    if (!Module1::FileExists(logPath)) {
        notice(p, QStringLiteral("Log File Error"), QStringLiteral("No program log file exists"), QStringLiteral("!"));
        return;
    }
    const auto answer = platform::boxes().show(
        QStringLiteral("Are you sure you want to clear all but\r\nthe last 10 entries from the program log?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question, QStringLiteral("Ostrel message"));
    if (answer != platform::MsgResult::Yes)
        return;

    // Count the lines.
    if (!waitUntilFree(p, logPath))
        return;
    qint64 count = 0;
    {
        QFile log(logPath);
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

    // Copy the last lines (and whatever is appended meanwhile) to the work
    // file, which is locked while it is written so a second prune keeps off.
    if (!waitUntilFree(p, logPath))
        return;
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    if (OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(workPath))
        return;
    QFile work(workPath);
    if (!work.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    ::flock(work.handle(), LOCK_EX | LOCK_NB);
    auto abandon = [&] {
        work.close();
        QFile::remove(workPath);
    };
    LineReader r(log);
    QByteArray line;
    qint64 number = 0;
    while (r.next(line)) {
        ++number;
        if (number > count - kKeep) {
            line += "\r\n";
            if (work.write(line) != line.size()) {
                abandon();
                return;
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (p.run.ProgramClosing) {
            abandon();
            return;
        }
    }
    log.close();
    const bool written = work.flush() && ::fsync(work.handle()) == 0;
    work.close();
    if (!written || !renameOver(workPath, logPath))
        QFile::remove(workPath);  // the log stays as it was
}

namespace LogViewersTesting {

void setRename(std::function<bool(const QString& from, const QString& to)> rename)
{
    renameHook() = std::move(rename);
}

}  // namespace LogViewersTesting
