// The ostrel-sim program itself: help, the connect message, the block count
// and a clean exit on SIGTERM.
#include "support/Peers.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the simulator until it exits, waiting at most timeoutMs, and returns all it printed,
// standard output followed by standard error. A crash or kill sets exitCode to -1 instead of the
// process's code, so a test can tell it from a normal exit with code 0 or 2.
QString runToEnd(const QStringList& args, int* exitCode, int timeoutMs = 60000)
{
    QProcess p;
    p.start(OSTREL_SIM_BINARY, args);
    p.waitForFinished(timeoutMs);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

// Polls standard output in 50 ms steps and appends it to seen, which the caller keeps so it can
// parse what arrived. Returns true as soon as text is in seen, or false once timeoutMs has passed.
bool waitForText(QProcess& p, const QString& text, QString& seen, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!seen.contains(text) && t.elapsed() < timeoutMs) {
        p.waitForReadyRead(50);
        seen += QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    return seen.contains(text);
}

}  // namespace

TEST(StationSimCli, HelpListsTheOptions)
{
    int code = 0;
    const QString help = runToEnd({"--help"}, &code);
    EXPECT_EQ(code, 0);
    // Each accepted option must appear in the help text; the streamed option names the one that is
    // missing.
    for (const char* option :
         {"--link", "--device", "--start", "--block-ms", "--wind-ms", "--walk", "--fixed", "--seed", "--temp",
          "--humidity", "--pressure", "--rain-total", "--wind", "--fault-checksum-every", "--fault-truncate-every",
          "--fault-garbage-every", "--fault-sensor", "--fault-invalid-date", "--silence-after-s", "--silence-for-s",
          "--count"})
        EXPECT_TRUE(help.contains(option)) << option;
}

TEST(StationSimCli, BadOptionExitsWithAMessage)
{
    int code = 0;
    // "thermometer" is not a sensor the simulator knows, so it must stop with exit code 2 and name
    // the rejected value.
    const QString out = runToEnd({"--fault-sensor", "thermometer"}, &code);
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(out.contains("thermometer"));
}

TEST(StationSimCli, StopsAfterTheCountAndRemovesItsLink)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("station");
    int code = -1;
    // Blocks every 30 ms, wind records off (0) and a count of 2 make the run short and let it end
    // on its own.
    const QString out = runToEnd({"--link", link, "--block-ms", "30", "--wind-ms", "0", "--count", "2"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(out.contains("Station simulator: connect to /dev/pts/")) << out.toStdString();
    EXPECT_TRUE(out.contains(link));
    // The link given with --link must be gone after exit; isSymLink is also false for a path that
    // no longer exists.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

TEST(StationSimCli, SigtermEndsCleanlyAndRemovesTheLink)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("station");
    // With no --count the simulator runs until it is signalled.
    ScopedProcess sim(OSTREL_SIM_BINARY, {"--link", link, "--block-ms", "100", "--wind-ms", "50"});
    ASSERT_TRUE(sim.started());
    QString seen;
    ASSERT_TRUE(waitForText(sim.process(), "connect to /dev/pts/", seen));
    // The text after "connect to " up to the end of the line is the pty path, for example
    // "/dev/pts/3", and the link must point at it.
    const QString pts = seen.section("connect to ", 1).section('\n', 0, 0).trimmed();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), pts);

    // terminate() sends SIGTERM on Unix; the simulator must still end normally with code 0 and
    // remove its link.
    sim.process().terminate();
    ASSERT_TRUE(sim.process().waitForFinished(60000));
    EXPECT_EQ(sim.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process().exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}
