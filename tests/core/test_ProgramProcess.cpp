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

}  // namespace
