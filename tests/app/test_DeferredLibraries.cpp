// The program starts without the transfer library (libcurl) and the sound
// device (Qt Multimedia): a station that publishes nothing and plays no sound
// never loads them. The network module (Qt Network) is left out of this check:
// the program opens it for its own address just after the start line, so
// whether it shows in the map at this moment is a race.
#include "support/PtyPair.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DeferredLibraries, ARunningProgramHasNotLoadedTransferOrSoundLibraries)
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
    ASSERT_TRUE(program.waitForStarted(HungMs));
    const QString log = home.filePath("osrprog.log");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readAll(log).contains("Program started"); }, HungMs));

    const QByteArray maps = readAll(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.contains("libQt6Widgets")) << "the map of a running program";
    EXPECT_FALSE(maps.contains("libcurl"));
    EXPECT_FALSE(maps.contains("libQt6Multimedia"));
    EXPECT_FALSE(maps.contains("ostrel-sound"));

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(HungMs));
}

}  // namespace
