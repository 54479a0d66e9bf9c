// The real program as a process: it starts against a pseudo-terminal, and a
// termination signal closes it in order with its stop line.
#include "platform/Files.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString SensorLine = QStringLiteral(" An outside humidity sensor error occurred");

QString logText(const ProgramRun& run)
{
    return QString::fromLatin1(run.log());
}

// Feeds the station's blocks (with a humidity sensor that keeps failing)
// until the program has decoded two of them: the second faulty one puts its
// line in the log. Only a program past its splash, running its events, does
// that; a block that comes while it cannot read yet, or while it handles
// another, is dropped, and the next one goes out a little later.
bool feedUntilSensorLine(PtyPair& pty, const ProgramRun& run)
{
    QByteArray block = stationsim::makeBlock(stationsim::readingAt(QDateTime::currentDateTime()));
    stationsim::markSensor(block, stationsim::Sensor::OutdoorHumidity);
    QElapsedTimer t;
    t.start();
    while (!logText(run).contains(SensorLine)) {
        if (t.elapsed() > HungMs || !pty.send(block))
            return false;
        (void)QTest::qWaitFor([&] { return logText(run).contains(SensorLine); }, 300);
    }
    return true;
}

// A program folder that has run before, and the station's port.
class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        writeProgramSettings(home.path());
    }
    // A copy of the program on the folder, started on the station's port
    // (past its start line).
    bool startOn(ProgramRun& run)
    {
        run.start(pty.portPath());
        return run.started();
    }

    PtyPair pty;
    QTemporaryDir home;
};

TEST_F(ProgramProcess, SignalEndsTheProgramWithTheForcedExitLine)
{
    ProgramRun program(home.path());
    ASSERT_TRUE(startOn(program));
    ASSERT_TRUE(logText(program).contains(" (Computer time) Program started"));
    ASSERT_TRUE(feedUntilSensorLine(pty, program));
    ASSERT_TRUE(program.stop());  // SIGTERM
    EXPECT_EQ(program.process.exitCode(), 0);
    const QStringList lines = logText(program).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" (Computer time) Program started")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(SensorLine)) << lines[1].toStdString();
    // The stop line carries the station's time now that a reading is known.
    EXPECT_TRUE(lines[2].endsWith(" Program stopped, forced exit (Windows closing)")) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains("(Computer time)")) << lines[2].toStdString();
    EXPECT_TRUE(program.file("Ostrel.ini").contains("Version=Ostrel|202|251003\r\n"));
}

// A second copy on the same program folder shows its box and is then ended
// by a signal (the session ending, a kill from a script): it has started
// nothing, so it writes nothing into the running copy's log or settings.
TEST_F(ProgramProcess, RefusedSecondCopyEndedBySignalLeavesTheRunningCopysFilesAlone)
{
    // The running copy, past its start-up: it decodes the station's blocks.
    ProgramRun first(home.path());
    ASSERT_TRUE(startOn(first));
    ASSERT_TRUE(feedUntilSensorLine(pty, first));
    const QString logBefore = logText(first);
    const QByteArray settingsBefore = first.file("Ostrel.ini");

    // The second copy finds the folder taken and shows its box; the signal
    // comes once it can take one.
    ProgramRun second(home.path());
    second.start(pty.portPath());
    ASSERT_TRUE(second.takesSignals());
    ASSERT_EQ(second.process.state(), QProcess::Running);
    ASSERT_TRUE(second.stop());  // SIGTERM
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(logText(first), logBefore);
    EXPECT_EQ(first.file("Ostrel.ini"), settingsBefore);

    // The running copy goes on and ends with its own stop line.
    EXPECT_EQ(first.process.state(), QProcess::Running);
    ASSERT_TRUE(first.stop());
    const QStringList lines = logText(first).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.count(), logBefore.split("\r\n", Qt::SkipEmptyParts).count() + 1);
    EXPECT_TRUE(lines.last().endsWith(" Program stopped, forced exit (Windows closing)")) << lines.last().toStdString();
}

// Headless, a copy refused the program folder says why on standard error
// and ends by itself: with status 0 where another copy runs there (whose
// log it leaves alone), with status 1 where the folder cannot be written.
TEST_F(ProgramProcess, HeadlessRefusedCopySaysWhyAndEndsWithItsStatus)
{
    ProgramRun first(home.path());
    ASSERT_TRUE(startOn(first));
    const QByteArray logBefore = first.log();

    QTemporaryDir unwritable;
    writeProgramSettings(unwritable.path());
    ASSERT_TRUE(QDir(unwritable.path()).mkdir(QStringLiteral("Ostrel.lock")));  // no lock file can be made there

    struct Case {
        const char* what;
        QString folder;
        const char* said;
        int status;
    } cases[] = {
        {"another copy runs there", home.path(), "Ostrel is already running on this computer", 0},
        {"the folder cannot be written", unwritable.path(), "Ostrel can't write to its program folder", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun copy(c.folder);
        copy.process.setProcessChannelMode(QProcess::SeparateChannels);
        copy.start(pty.portPath(), {}, {QStringLiteral("--headless")});
        ASSERT_TRUE(copy.process.waitForFinished(HungMs));
        EXPECT_EQ(copy.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.process.exitCode(), c.status);
        const QString said = QString::fromLocal8Bit(copy.process.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << said.toStdString();
    }
    EXPECT_EQ(first.log(), logBefore);
    EXPECT_EQ(first.process.state(), QProcess::Running);
    ASSERT_TRUE(first.stop());
}

// A termination signal while the program is still starting (here: while it
// reads its time zone, its very first step, held there by a named pipe the
// test answers) is kept until the program can act on it, and it closes in
// order with its stop line instead of being killed.
TEST_F(ProgramProcess, SignalDuringStartUpEndsWithTheStopLine)
{
    QTemporaryDir zoneDir;
    const QByteArray zonePath = QFile::encodeName(zoneDir.filePath("zone"));
    ASSERT_EQ(::mkfifo(zonePath.constData(), 0600), 0);
    QFile utc("/usr/share/zoneinfo/UTC");
    ASSERT_TRUE(utc.open(QIODevice::ReadOnly));
    const QByteArray zone = utc.readAll();
    {
        QFile f(zoneDir.filePath("zone.file"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zone);
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OSTREL_HOME", home.path());
    env.insert("OSTREL_COM1", pty.portPath());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TZ", ":" + QFile::decodeName(zonePath));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(OSTREL_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(HungMs));

    // The pipe opens for writing once the program has opened it to read.
    int fd = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        fd = ::open(zonePath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
    }, HungMs));
    program.terminate();  // SIGTERM, while the program waits for its zone
    // Later reads of the zone find a plain file; this one gets the bytes.
    ASSERT_EQ(::rename(QFile::encodeName(zoneDir.filePath("zone.file")).constData(), zonePath.constData()), 0);
    EXPECT_EQ(::write(fd, zone.constData(), size_t(zone.size())), ssize_t(zone.size()));
    ::close(fd);

    ASSERT_TRUE(program.waitForFinished(HungMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // It acts on the signal at the first events it handles (the splash
    // window's painting, before the main window's load), so the stop line is
    // the log's one line.
    const QStringList lines =
        QString::fromLatin1(platform::readFile(home.filePath("osrprog.log"))).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join("|").toStdString();
    EXPECT_TRUE(lines[0].endsWith(" (Computer time) Program stopped, forced exit (Windows closing)"))
        << lines[0].toStdString();
}

}  // namespace
