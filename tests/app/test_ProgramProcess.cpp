// The real program as a process: it starts against a pseudo-terminal, and a
// termination signal closes it in order with its stop line.
#include "support/Peers.h"
#include "support/PtyPair.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"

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

QString readLog(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

TEST(ProgramProcess, SignalEndsTheProgramWithTheForcedExitLine)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir home;
    QFile ini(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nHasRun=True\r\n");
    ini.close();

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OSTREL_HOME", home.path());
    env.insert("OSTREL_COM1", pty.portPath());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(OSTREL_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(5000));

    const QString log = home.filePath("osrprog.log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readLog(log).contains(" (Computer time) Program started"); }, 15000));
    // Past the splash the program runs its events: the station's blocks (with
    // a humidity sensor that keeps failing) are decoded, and the second
    // faulty one puts its line in the log.
    QByteArray block = stationsim::makeBlock(stationsim::readingAt(QDateTime::currentDateTime()));
    stationsim::markSensor(block, stationsim::Sensor::OutdoorHumidity);
    const QString sensorLine = QStringLiteral(" An outside humidity sensor error occurred");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pty.send(block);
        QTest::qWait(300);
        return readLog(log).contains(sensorLine);
    }, 30000));
    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList lines = readLog(log).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(" (Computer time) Program started")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(sensorLine)) << lines[1].toStdString();
    // The stop line carries the station's time now that a reading is known.
    EXPECT_TRUE(lines[2].endsWith(" Program stopped, forced exit (Windows closing)")) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].contains("(Computer time)")) << lines[2].toStdString();

    QFile settings(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("Version=Ostrel|202|251003\r\n"));
}

// A second copy on the same program folder shows its box and is then ended
// by a signal (the session ending, a kill from a script): it has started
// nothing, so it writes nothing into the running copy's log or settings.
TEST(ProgramProcess, RefusedSecondCopyEndedBySignalLeavesTheRunningCopysFilesAlone)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir home;
    QFile ini(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nHasRun=True\r\n");
    ini.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("OSTREL_HOME", home.path());
    env.insert("OSTREL_COM1", pty.portPath());
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(OSTREL_BINARY, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    const QString log = home.filePath("osrprog.log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readLog(log).contains(" (Computer time) Program started"); }, 15000));
    QTest::qWait(500);
    const QString logBefore = readLog(log);
    QFile settings(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray settingsBefore = settings.readAll();
    settings.close();

    QProcess second;
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    second.start(OSTREL_BINARY, {});
    ASSERT_TRUE(second.waitForStarted(5000));
    QTest::qWait(2000);  // its "already running" box is up
    ASSERT_EQ(second.state(), QProcess::Running);
    second.terminate();  // SIGTERM
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(readLog(log), logBefore);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll(), settingsBefore);
    settings.close();

    // The running copy goes on and ends with its own stop line.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    const QStringList lines = readLog(log).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lines.count(), QString(logBefore).split("\r\n", Qt::SkipEmptyParts).count() + 1);
    EXPECT_TRUE(lines.last().endsWith(" Program stopped, forced exit (Windows closing)")) << lines.last().toStdString();
}

// A termination signal while the program is still starting (here: while it
// reads its time zone, its very first step, held there by a named pipe the
// test answers) is kept until the program can act on it, and it closes in
// order with its stop line instead of being killed.
TEST(ProgramProcess, SignalDuringStartUpEndsWithTheStopLine)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir home, zoneDir;
    QFile ini(home.filePath("Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nHasRun=True\r\n");
    ini.close();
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
    ASSERT_TRUE(program.waitForStarted(5000));

    // The pipe opens for writing once the program has opened it to read.
    int fd = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        fd = ::open(zonePath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        return fd >= 0;
    }, 15000));
    program.terminate();  // SIGTERM, while the program waits for its zone
    // Later reads of the zone find a plain file; this one gets the bytes.
    ASSERT_EQ(::rename(QFile::encodeName(zoneDir.filePath("zone.file")).constData(), zonePath.constData()), 0);
    EXPECT_EQ(::write(fd, zone.constData(), size_t(zone.size())), ssize_t(zone.size()));
    ::close(fd);

    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // It acts on the signal at the first events it handles (the splash
    // window's painting, before the main window's load), so the stop line is
    // the log's one line.
    const QStringList lines = readLog(home.filePath("osrprog.log")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join("|").toStdString();
    EXPECT_TRUE(lines[0].endsWith(" (Computer time) Program stopped, forced exit (Windows closing)"))
        << lines[0].toStdString();
}

}  // namespace
