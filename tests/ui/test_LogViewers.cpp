/*
 * Tests the three log-viewer commands and the program-log prune against real files in the
 * fixture's directory. Each viewer copies its live file to a work copy and hands the copy to the
 * launcher. It gives a balloon notice when the live file is missing and a message box when the
 * copy or the launch fails, waits while another process holds an flock on the file, and reads at
 * most the newest 16 MB. The prune asks first, keeps the last ten lines through a work file
 * renamed over the log, and works in passes between events. LogViewersTesting hooks let tests fail
 * the rename or shrink each pass to one line, and jobs() reports when background work is done.
 */
#include "support/ProgramFixture.h"

#include "core/ProgramLog.h"
#include "platform/Files.h"
#include "platform/Launcher.h"
#include "platform/Services.h"
#include "support/StandInOpener.h"
#include "support/WaitLimit.h"
#include "ui/LogViewers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;

// A program log of n numbered lines, CR LF ended, with an 8-bit character.
QByteArray numberedLog(int n)
{
    // Lines are numbered from 1; for n = 0 the log is empty.
    QByteArray out;
    for (int i = 1; i <= n; ++i)
        out += "12/14/2026 10:00:00 AM Line " + QByteArray::number(i) + " \xB0" "C\r\n";
    return out;
}

// The last n lines of numberedLog(total).
QByteArray lastLines(int total, int n)
{
    QByteArray out;
    for (int i = total - n + 1; i <= total; ++i)
        out += "12/14/2026 10:00:00 AM Line " + QByteArray::number(i) + " \xB0" "C\r\n";
    return out;
}

// Holds a lock on a file the way another program holding it open does.
class HeldOpen {
public:
    // The file is opened read-write and locked exclusively. A missing file leaves fd_ at −1 and
    // nothing held.
    explicit HeldOpen(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~HeldOpen() { release(); }
    // Closing the descriptor drops the lock; fd_ is reset to −1 so that a second release or the
    // destructor does nothing.
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

class LogViewers : public ProgramTest {
protected:
    // Both test hooks go back to their defaults, so a changed rename or pass size cannot reach the
    // next test.
    void TearDown() override
    {
        LogViewersTesting::setRename({});
        LogViewersTesting::setPruneBatch(0);
        ProgramTest::TearDown();
    }
    // Each command plays the click sound once, so counting the click.WAV plays counts the commands
    // run.
    int clicks() const { return int(sound.played.filter(QStringLiteral("click.WAV")).size()); }
    LogViewerJobs& jobs() { return p->commands.logViewers.jobs; }
    // Until the viewers and the prune have nothing left to do.
    bool idle() { return QTest::qWaitFor([this] { return !jobs().busy(); }, HungMs); }
    // Until the held file has been looked at n more times.
    bool looked(int n)
    {
        // The target is counted from the looks so far, so earlier looks do not count towards n.
        const int until = jobs().heldLooks() + n;
        return QTest::qWaitFor([&] { return jobs().heldLooks() >= until; }, HungMs);
    }
};

// One viewer command with its live file, its work copy, and the title and text of its missing-file
// notice.
struct Viewer {
    void (*run)(LogViewersContext&);
    const char* live;
    const char* copy;
    const char* title;
    const char* text;
};

const Viewer kViewers[] = {
    {mnuDisplayLog_Click, "ostrel.dat", "logtemp.csv", "Log File Error", "No log file has been created yet"},
    {mnuDisplayAlmanac_Click, "osextreme.log", "altemp.csv", "Almanac File Error",
     "No almanac file has been created yet for this month"},
    {mnuProgLog_Click, "osrprog.log", "plogtemp.log", "Program Log File Error",
     "No program log file has been created yet"},
};

TEST_F(LogViewers, MissingLiveFileGivesItsNoticeAndNoCopy)
{
    for (const Viewer& v : kViewers) {
        SCOPED_TRACE(v.live);
        // The lists of notices and sounds are cleared each pass, so each viewer is counted on its
        // own.
        raised.clear();
        sound.played.clear();
        v.run(p->commands.logViewers);
        EXPECT_EQ(clicks(), 1);
        ASSERT_EQ(raised.size(), 1);
        const BalloonNotice& n = raised.first();
        EXPECT_EQ(n.title, QString::fromLatin1(v.title));
        EXPECT_EQ(n.text, QString::fromLatin1(v.text));
        EXPECT_EQ(n.icon, QStringLiteral("i"));
        // Every notice is anchored to the TxtHeatInd box and closes itself after 5 seconds.
        EXPECT_EQ(n.anchor, QStringLiteral("TxtHeatInd"));
        EXPECT_EQ(n.autoCloseMs, 5000);
        EXPECT_FALSE(n.showClose);
        EXPECT_FALSE(QFile::exists(file(QString::fromLatin1(v.copy))));
        EXPECT_TRUE(launcher.opened.isEmpty());
        EXPECT_TRUE(boxes.shown.isEmpty());
    }
}

TEST_F(LogViewers, CopyIsOpenedWithTheDesktopHandler)
{
    for (const Viewer& v : kViewers) {
        SCOPED_TRACE(v.live);
        // The data holds a byte above 127, so the copy must be byte-for-byte, with no text
        // conversion.
        const QByteArray data = "a,b\r\n1," + QByteArray(v.live) + "\r\n\xB0\r\n";
        write(QString::fromLatin1(v.live), data);
        // An older, longer copy must be replaced entirely, not overwritten in place, or its tail
        // would survive.
        write(QString::fromLatin1(v.copy), "an older copy that is longer than the new one\r\n\r\n\r\n");
        launcher.opened.clear();
        sound.played.clear();
        v.run(p->commands.logViewers);
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(read(QString::fromLatin1(v.copy)), data);
        EXPECT_EQ(read(QString::fromLatin1(v.live)), data);
        EXPECT_EQ(launcher.opened, QStringList{file(QString::fromLatin1(v.copy))});
        EXPECT_TRUE(launcher.started.isEmpty());  // no program started through a command line
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_TRUE(raised.isEmpty());
    }
}

TEST_F(LogViewers, ViewerThatCannotBeStartedSaysSo)
{
    // The launcher reports failure, so every viewer falls through to its message box.
    launcher.result = false;
    for (const Viewer& v : kViewers) {
        SCOPED_TRACE(v.live);
        write(QString::fromLatin1(v.live), "x\r\n");
        boxes.shown.clear();
        v.run(p->commands.logViewers);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text, "No program is set to open text files (tried xdg-open, from the package xdg-utils)\r\n"
                                           + file(QString::fromLatin1(v.copy)));
        EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel Message"));
        // The same reason is also appended to the program log, ending with the copy's path.
        ASSERT_FALSE(logLines().isEmpty());
        EXPECT_TRUE(logLines().last().endsWith(
            " No program is set to open text files (tried xdg-open, from the package xdg-utils): "
            + file(QString::fromLatin1(v.copy))));
    }
}

// The desktop's opener (a stand-in xdg-open) that finds no program for the
// copy ends with status 4: the box says no text viewer opened it and names
// the copy, and the program log has the same line. One that opens the copy
// (status 0) brings no box and no line.
TEST_F(LogViewers, CopyNoTextViewerOpenedIsToldInABoxAndTheProgramLog)
{
    platform::DesktopLauncher real;
    platform::Services services = platform::services();
    services.launcher = &real;
    // The real desktop launcher is installed for this test only, so the opener's exit status
    // reaches the program.
    const platform::ServicesOverride desktopOpener(services);
    const QString headline = QStringLiteral("No text viewer opened the file (xdg-open ended with status 4)");
    for (const int status : {4, 0}) {
        // An opener whose script only exits with the given status: 4 when no program opens the
        // copy, 0 when one does.
        const StandInOpener opener("exit " + QByteArray::number(status) + "\n");
        ASSERT_TRUE(opener.valid());
        for (const Viewer& v : kViewers) {
            SCOPED_TRACE(std::string(v.live) + " status " + std::to_string(status));
            write(QString::fromLatin1(v.live), "x\r\n");
            boxes.shown.clear();
            v.run(p->commands.logViewers);
            // The launch finishes in the background, so the test waits for the jobs and for the
            // opener to end before it looks.
            ASSERT_TRUE(idle());
            ASSERT_TRUE(openersSettled(real));
            const QString copy = file(QString::fromLatin1(v.copy));
            const QStringList log = logLines();
            if (status == 0) {
                EXPECT_TRUE(boxes.shown.isEmpty());
                EXPECT_TRUE(log.filter(QStringLiteral("No text viewer")).isEmpty());
                continue;
            }
            ASSERT_EQ(boxes.shown.size(), 1);
            EXPECT_EQ(boxes.shown[0].text, headline + QStringLiteral("\r\n") + copy);
            EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::OK);
            EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel Message"));
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log.last().endsWith(QStringLiteral(" (Computer time) ") + headline + QStringLiteral(": ") + copy))
                << log.last().toStdString();
        }
        // The status-4 lines are removed from the program log, so the status-0 pass cannot find
        // them and wrongly fail.
        if (status == 4)
            QFile::remove(file(QStringLiteral("osrprog.log")));
    }
}

TEST_F(LogViewers, ViewerWaitsWhileAnotherProgramHoldsTheFile)
{
    write(QStringLiteral("ostrel.dat"), "first\r\n");
    // The lock stands in the way of the viewer, which must keep retrying and not copy a partly
    // written file.
    HeldOpen other(file(QStringLiteral("ostrel.dat")));
    ASSERT_TRUE(other.held());
    mnuDisplayLog_Click(p->commands.logViewers);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(jobs().busy());
    // Three more looks show the viewer is polling, not stuck, while still making no copy.
    ASSERT_TRUE(looked(3));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("logtemp.csv"))));
    EXPECT_TRUE(launcher.opened.isEmpty());
    {
        QFile f(file(QStringLiteral("ostrel.dat")));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Flock is advisory, so this append succeeds while the lock is held. The later copy must
        // contain it, which shows the copy is made after the lock is released, not at the click.
        f.write("second\r\n");
    }
    other.release();
    ASSERT_TRUE(idle());
    EXPECT_EQ(read(QStringLiteral("logtemp.csv")), QByteArray("first\r\nsecond\r\n"));
    EXPECT_EQ(launcher.opened.size(), 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// A viewer that waits for a held log gives up when the program closes.
TEST_F(LogViewers, ViewerWaitingForAHeldLogEndsWithTheProgram)
{
    write(QStringLiteral("osrprog.log"), "x\r\n");
    HeldOpen other(file(QStringLiteral("osrprog.log")));
    mnuProgLog_Click(p->commands.logViewers);
    ASSERT_TRUE(looked(1));
    // With the program closing set before the lock is released, the waiting viewer gives up
    // instead of copying.
    p->run.ProgramClosing = true;
    other.release();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("plogtemp.log"))));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// A log above the read bound is shown from its newest part, from a line's
// start, the copy's first line saying how much was left out; one at the
// bound is shown whole.
TEST_F(LogViewers, LogAboveTheReadBoundIsShownFromItsNewestPart)
{
    const QByteArray line = "12/14/2026 10:00:00 AM  FTP upload failed: connection refused\r\n";
    struct Case {
        const char* name;
        qint64 extra;  // bytes beyond the bound
    };
    for (const Case c : {Case{"at the bound", 0}, Case{"above it", 1800000}}) {
        SCOPED_TRACE(c.name);
        const qint64 size = platform::kMaxReadBytes + c.extra;
        // A leading run of x bytes, size modulo the line length, makes the whole lines fill the
        // log to exactly size bytes.
        QByteArray log = QByteArray(size % line.size(), 'x');  // a first line that fills it up
        log.reserve(size);
        while (log.size() < size)
            log += line;
        ASSERT_EQ(log.size(), size);
        write(QStringLiteral("osrprog.log"), log);
        launcher.opened.clear();
        mnuProgLog_Click(p->commands.logViewers);
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(launcher.opened, QStringList{file(QStringLiteral("plogtemp.log"))});
        const QByteArray copy = read(QStringLiteral("plogtemp.log"));
        if (c.extra == 0) {
            EXPECT_TRUE(copy == log);
            continue;
        }
        // The first line wholly inside the last 16 MB and every one after it.
        const qint64 from = size - platform::kMaxReadBytes;
        // Finds the first newline at or after byte from − 1 and keeps everything after it. If byte
        // from − 1 is itself a newline, kept equals from and the line starting at from is kept
        // whole.
        const qint64 kept = log.indexOf('\n', from - 1) + 1;
        const QByteArray first = "(The first " + QByteArray::number(kept)
                                 + " bytes of osrprog.log are left out here: only its newest 16 MB follow.)\r\n";
        ASSERT_TRUE(copy.startsWith(first)) << copy.left(200).constData();
        EXPECT_TRUE(copy.mid(first.size()) == log.mid(kept));
        // The kept part begins on a whole line, never in the middle of one.
        EXPECT_TRUE(copy.mid(first.size()).startsWith(line));
    }
}

// A log that cannot be copied, or a copy that cannot be written, is told in
// a box with the reason; the viewer is not started.
TEST_F(LogViewers, LogThatCannotBeShownSaysWhy)
{
    const QString fifo = file(QStringLiteral("osextreme.log"));
    // A FIFO in place of the almanac is not a regular file, so that viewer refuses it before
    // reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    write(QStringLiteral("ostrel.dat"), "a,b\r\n");
    // A directory where the copy should be written makes writing the copy fail with the system's
    // reason.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("logtemp.csv"))));
    struct Case {
        void (*run)(LogViewersContext&);
        QString text;
    };
    const Case cases[] = {
        {mnuDisplayAlmanac_Click, fifo + " cannot be shown:\r\nnot a regular file"},
        {mnuDisplayLog_Click, file(QStringLiteral("ostrel.dat")) + " cannot be shown:\r\n"
                                  + file(QStringLiteral("logtemp.csv")) + ": Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.shown.clear();
        c.run(p->commands.logViewers);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0].text, c.text);
        EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel Message"));
        EXPECT_TRUE(launcher.opened.isEmpty());
        // A failure ends the job at once; nothing is left waiting in the background.
        EXPECT_FALSE(jobs().busy());
    }
}

TEST_F(LogViewers, PruneOfAMissingLog)
{
    mnuClearProgLog_Click(p->commands.logViewers);
    EXPECT_EQ(clicks(), 1);
    // With no log there is nothing to prune, so the question is skipped and a notice is given
    // instead.
    EXPECT_TRUE(boxes.shown.isEmpty());  // not even asked
    ASSERT_EQ(raised.size(), 1);
    const BalloonNotice& n = raised.first();
    EXPECT_EQ(n.title, QStringLiteral("Log File Error"));
    EXPECT_EQ(n.text, QStringLiteral("No program log file exists"));
    EXPECT_EQ(n.icon, QStringLiteral("!"));
    EXPECT_EQ(n.anchor, QStringLiteral("TxtHeatInd"));
    EXPECT_EQ(n.autoCloseMs, 5000);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("osrprog.log"))));
}

TEST_F(LogViewers, PruneAsksFirstAndNoKeepsTheLog)
{
    write(QStringLiteral("osrprog.log"), numberedLog(30));
    // Answering No leaves the log untouched and creates no work file.
    boxes.answers = {MsgResult::No};
    mnuClearProgLog_Click(p->commands.logViewers);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Are you sure you want to clear all but\r\nthe last 10 entries from the program log?"));
    EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Ostrel message"));
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(30));
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("osrprog.tmp"))));
}

TEST_F(LogViewers, PruneKeepsTheLastTenLines)
{
    struct Case {
        int lines;
        bool pruned;
    };
    // Up to ten lines leaves nothing to prune and gives a notice; eleven or more are cut to the
    // last ten.
    for (const Case c : {Case{0, false}, Case{9, false}, Case{10, false}, Case{11, true}, Case{1000, true}}) {
        SCOPED_TRACE(c.lines);
        write(QStringLiteral("osrprog.log"), numberedLog(c.lines));
        // A leftover work file from an earlier interrupted prune must not get in the way: it is
        // overwritten and then gone.
        write(QStringLiteral("osrprog.tmp"), "left by an earlier prune that was interrupted\r\n");
        boxes.answers = {MsgResult::Yes};
        raised.clear();
        mnuClearProgLog_Click(p->commands.logViewers);
        if (c.pruned) {
            EXPECT_EQ(read(QStringLiteral("osrprog.log")), lastLines(c.lines, 10));
            EXPECT_TRUE(raised.isEmpty());
            EXPECT_FALSE(QFile::exists(file(QStringLiteral("osrprog.tmp"))));
        } else {
            EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(c.lines));
            ASSERT_EQ(raised.size(), 1);
            const BalloonNotice& n = raised.first();
            EXPECT_EQ(n.title, QStringLiteral("Log File"));
            EXPECT_EQ(n.text, QStringLiteral("There are already 10 or less entries in the program log"));
            EXPECT_EQ(n.icon, QStringLiteral("i"));
            EXPECT_EQ(n.anchor, QStringLiteral("TxtHeatInd"));
        }
    }
}

TEST_F(LogViewers, PruneEndsEveryLineWithCrLf)
{
    // Bare LF line ends and a last line without an end come out CR LF.
    QByteArray log;
    for (int i = 1; i <= 12; ++i)
        log += "line " + QByteArray::number(i) + (i % 2 ? "\n" : "\r\n");
    log.chop(2);
    write(QStringLiteral("osrprog.log"), log);
    boxes.answers = {MsgResult::Yes};
    mnuClearProgLog_Click(p->commands.logViewers);
    QByteArray want;
    for (int i = 3; i <= 12; ++i)
        want += "line " + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), want);
}

TEST_F(LogViewers, FailedRenameLeavesTheOldLogWhole)
{
    // The pruned copy is complete, then the step that would put it in place
    // does not happen (a crash, a full disk): the log is still all there.
    write(QStringLiteral("osrprog.log"), numberedLog(50));
    QByteArray workAtRename;
    // The hook replaces the rename. It records the work file as it is at that moment, checks that
    // the log is still whole, and reports failure.
    LogViewersTesting::setRename([&](const QString& from, const QString& to) {
        EXPECT_EQ(to, file(QStringLiteral("osrprog.log")));
        QFile f(from);
        if (f.open(QIODevice::ReadOnly))
            workAtRename = f.readAll();
        EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(50));
        return false;
    });
    boxes.answers = {MsgResult::Yes};
    mnuClearProgLog_Click(p->commands.logViewers);
    EXPECT_EQ(workAtRename, lastLines(50, 10));
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(50));
    // The failed rename brings no box of its own; the only box is the Yes/No question.
    EXPECT_TRUE(boxes.shown.size() == 1);  // only the question
}

TEST_F(LogViewers, LogIsWholeWhileThePruneCopies)
{
    // Events run while the lines are copied (here one line a pass); at every
    // one of them the old log is still complete, so stopping there loses
    // nothing.
    LogViewersTesting::setPruneBatch(1);
    write(QStringLiteral("osrprog.log"), numberedLog(40));
    int checks = 0;
    QTimer probe;
    // A zero-interval timer runs once each time the event loop turns, in between the prune's
    // passes.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ++checks;
        EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(40));
    });
    probe.start();
    boxes.answers = {MsgResult::Yes};
    mnuClearProgLog_Click(p->commands.logViewers);
    EXPECT_TRUE(jobs().busy());
    ASSERT_TRUE(idle());
    probe.stop();
    // At least ten checks, since at least one pass is made for each of the ten copied lines.
    EXPECT_GE(checks, 10);
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), lastLines(40, 10));
}

TEST_F(LogViewers, LinesAppendedDuringTheCopyAreKept)
{
    LogViewersTesting::setPruneBatch(1);
    write(QStringLiteral("osrprog.log"), numberedLog(20));
    int passes = 0;
    QTimer writer;
    writer.setInterval(0);
    QObject::connect(&writer, &QTimer::timeout, [&] {
        // Appends a line on the third pass, while the copy is still running.
        if (++passes == 3)
            appendProgramLog(p->stationLink.clock.dtvar, QStringLiteral(" appended meanwhile"));
    });
    writer.start();
    boxes.answers = {MsgResult::Yes};
    mnuClearProgLog_Click(p->commands.logViewers);
    ASSERT_TRUE(idle());
    writer.stop();
    EXPECT_GE(passes, 3);
    const QByteArray log = read(QStringLiteral("osrprog.log"));
    EXPECT_TRUE(log.startsWith(lastLines(20, 10))) << log.constData();
    EXPECT_TRUE(log.endsWith(" appended meanwhile\r\n")) << log.constData();
    // The ten kept lines plus the appended one.
    EXPECT_EQ(log.count('\n'), 11);
}

TEST_F(LogViewers, PruneWaitsForTheLogAndKeepsOffABusyWorkFile)
{
    write(QStringLiteral("osrprog.log"), numberedLog(15));
    {
        HeldOpen other(file(QStringLiteral("osrprog.log")));
        boxes.answers = {MsgResult::Yes};
        mnuClearProgLog_Click(p->commands.logViewers);
        // The prune is polling the held log, and has neither touched it nor made a work file yet.
        ASSERT_TRUE(looked(3));
        EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(15));
        EXPECT_FALSE(QFile::exists(file(QStringLiteral("osrprog.tmp"))));
    }
    // Leaving the block releases the lock, so the prune can finish.
    ASSERT_TRUE(idle());
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), lastLines(15, 10));

    // A work file that someone else holds: the prune ends quietly and leaves both alone.
    write(QStringLiteral("osrprog.log"), numberedLog(15));
    write(QStringLiteral("osrprog.tmp"), "busy");
    // A work file held by another process makes the prune end without touching either file and
    // without a notice.
    HeldOpen work(file(QStringLiteral("osrprog.tmp")));
    boxes.answers = {MsgResult::Yes};
    raised.clear();
    mnuClearProgLog_Click(p->commands.logViewers);
    EXPECT_EQ(read(QStringLiteral("osrprog.log")), numberedLog(15));
    EXPECT_EQ(read(QStringLiteral("osrprog.tmp")), QByteArray("busy"));
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(LogViewers, SecondPruneStartedDuringTheCopyKeepsOff)
{
    // The main window stays enabled during the copy, so a second prune can
    // start inside it (here after a line was appended): it finds the work
    // file in use and ends, and the first one finishes its copy.
    LogViewersTesting::setPruneBatch(1);
    write(QStringLiteral("osrprog.log"), numberedLog(200));
    int passes = 0;
    bool duringCopy = false;
    QTimer again;
    again.setInterval(0);
    QObject::connect(&again, &QTimer::timeout, [&] {
        if (++passes != 25)
            return;
        // Records whether the first prune was still copying when the second one started.
        duringCopy = jobs().busy();
        appendProgramLog(p->stationLink.clock.dtvar, QStringLiteral(" appended meanwhile"));
        mnuClearProgLog_Click(p->commands.logViewers);
    });
    again.start();
    // Two Yes answers, one for each prune's question; both questions are counted below.
    boxes.answers = {MsgResult::Yes, MsgResult::Yes};
    mnuClearProgLog_Click(p->commands.logViewers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return passes >= 25 && !jobs().busy(); }, HungMs));
    again.stop();
    EXPECT_TRUE(duringCopy);
    EXPECT_EQ(boxes.shown.size(), 2);
    const QByteArray log = read(QStringLiteral("osrprog.log"));
    EXPECT_TRUE(log.startsWith(lastLines(200, 10))) << log.constData();
    EXPECT_TRUE(log.endsWith(" appended meanwhile\r\n")) << log.constData();
    // Eleven lines in the end: the second prune did not cut the appended line away.
    EXPECT_EQ(log.count('\n'), 11);
}

}  // namespace
