// The real program as a process: it starts against a pseudo-terminal, and a
// termination signal closes it in order with its stop line.
#include "support/Peers.h"
#include "support/PtyPair.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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
    // Started, port open, splash gone: the settings stamp is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readLog(log).contains(" (Computer time) Program started"); }, 15000));
    QTest::qWait(6000);  // the splash's five seconds
    program.terminate();  // SIGTERM
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QStringList lines = readLog(log).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(" (Computer time) Program stopped, forced exit (Windows closing)"))
        << lines[1].toStdString();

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

}  // namespace
