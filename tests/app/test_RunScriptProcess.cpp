// ./run.sh on a machine without a display and a program folder never used:
// with the simulator the folder is set up as the first start's Done leaves it
// and readings are recorded; with a real station (no simulator) it stops at
// once with a line saying the first start needs a display. With a folder
// used before and the station's device missing, the run ends at once with
// a non-zero status, the terminal and the program log naming the port, the
// device and the reason: no box waits on the hidden display. Every end by
// an error ends run.sh with a status other than 0. A second run.sh on a
// folder whose copy runs starts nothing and leaves that copy's simulator
// and link alone.
#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace {

// run.sh from the source tree, in a session of its own so that it and what
// it starts (the simulator, xvfb-run, Xvfb and the program) end together.
class RunScript {
public:
    // extra: further variables, NAME=value.
    explicit RunScript(const QString& home, bool simulator, const QStringList& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "OSTREL_COM1", "OSTREL_COM2",
                                 "OSTREL_COM3", "OSTREL_COM4", "OSTREL_NO_SIM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("OSTREL_HOME"), home);
        if (!simulator)
            env.insert(QStringLiteral("OSTREL_NO_SIM"), QStringLiteral("1"));
        for (const QString& v : extra)
            env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] { ::setsid(); });
        process.start(QStringLiteral(OSTREL_SOURCE_DIR "/run.sh"), {});
    }
    ~RunScript()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        const pid_t group = static_cast<pid_t>(process.processId());
        ::kill(-group, SIGTERM);
        // The folder goes once the program has closed its files.
        const bool ended = process.waitForFinished(HungMs)
                           && QTest::qWaitFor([group] { return ::kill(-group, 0) != 0; }, HungMs);
        if (!ended)
            ::kill(-group, SIGKILL);
    }
    QString output()
    {
        said += QString::fromLocal8Bit(process.readAll());
        return said;
    }
    QProcess process;

private:
    QString said;
};

// run.sh builds into the source tree's build folder: a test binary built
// elsewhere would have it build the program once more. Each test has a
// parent folder for a program folder not made yet.
class RunScriptProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QDir(QStringLiteral(OSTREL_BUILD_DIR)).canonicalPath()
            != QDir(QStringLiteral(OSTREL_SOURCE_DIR "/build")).canonicalPath())
            GTEST_SKIP() << "the tests were built outside the source tree's build folder";
    }
    QString freshFolder(const QString& name) const { return parent.filePath(name); }

private:
    QTemporaryDir parent;
};

TEST_F(RunScriptProcess, HeadlessWithAFreshFolderRecordsTheSimulatorsReadings)
{
    const QString home = freshFolder(QStringLiteral("Ostrel-simulator"));
    RunScript run(home, true);
    // The minute's data file holds the simulator's reading: it is written at
    // the turn of the minute, up to a minute after the first reading.
    constexpr int MinuteMs = 60000;
    QFile data(home + QStringLiteral("/OstrelData.txt"));
    const bool recorded = QTest::qWaitFor(
        [&] {
            if (!data.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = data.readAll();
            data.close();
            return text.count(',') > 20;
        },
        HungMs + MinuteMs);
    ASSERT_TRUE(recorded) << run.output().toStdString();
    QFile ini(home + QStringLiteral("/Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    EXPECT_TRUE(settings.contains("HasRun=True\r\n"));
    EXPECT_TRUE(settings.contains("fcom1=True\r\n"));
    EXPECT_TRUE(run.output().contains(QStringLiteral("the program folder is set up with COM 1 on the simulator")))
        << run.output().toStdString();
    EXPECT_EQ(QFile(home).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(RunScriptProcess, HeadlessFirstStartOfARealStationStopsAtOnceWithTheReason)
{
    const QString home = freshFolder(QStringLiteral("Ostrel"));
    RunScript run(home, false);
    ASSERT_TRUE(run.process.waitForFinished(HungMs));
    EXPECT_EQ(run.process.exitCode(), 1);
    EXPECT_TRUE(run.output().contains(QStringLiteral(
        "The first start asks for the station's serial port in a window: start Ostrel once with a display, "
        "then run it headless.")))
        << run.output().toStdString();
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/Ostrel.ini")));
}

TEST_F(RunScriptProcess, HeadlessWithTheDeviceMissingEndsAtOnceNamingTheDeviceAndTheReason)
{
    const QString home = freshFolder(QStringLiteral("Ostrel"));
    ASSERT_TRUE(QDir().mkpath(home));
    QFile ini(home + QStringLiteral("/Ostrel.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nHasRun=True\r\nfcom1=True\r\nfcom2=False\r\nfcom3=False\r\nfcom4=False\r\n");
    ini.close();
    const QString device = home + QStringLiteral("/ttyUSB9");  // no such device
    RunScript run(home, false, {QStringLiteral("OSTREL_COM1=") + device});
    ASSERT_TRUE(run.process.waitForFinished(HungMs)) << run.output().toStdString();
    const QString said = run.output();
    EXPECT_NE(run.process.exitCode(), 0);
    const QString reason = QStringLiteral("COM 1 is %1: No such file or directory").arg(device);
    EXPECT_TRUE(said.contains(reason)) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Ostrel ends"))) << said.toStdString();
    QFile log(home + QStringLiteral("/osrprog.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(logged.contains(reason)) << logged.toStdString();
    EXPECT_TRUE(logged.endsWith(QStringLiteral(" Program stopped, normal exit with error\r\n"))) << logged.toStdString();
}

// An unrecoverable error (the program log a folder, so the load cannot write
// it) ends the program and run.sh with a status other than 0, so a service
// manager sees the failure.
TEST_F(RunScriptProcess, HeadlessUnrecoverableErrorEndsWithANonZeroStatus)
{
    const QString home = freshFolder(QStringLiteral("Ostrel-simulator"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/osrprog.log")));
    RunScript run(home, true);
    ASSERT_TRUE(run.process.waitForFinished(HungMs)) << run.output().toStdString();
    const QString said = run.output();
    EXPECT_EQ(run.process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(run.process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Unrecoverable error 75"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Ostrel will now exit."))) << said.toStdString();
}

// A second ./run.sh with the simulator while a copy runs in the folder finds
// that copy before it touches the folder's simulator link: it says so, ends
// with status 0 and starts no simulator; the running copy keeps its link
// (to the same pseudo-terminal) and runs on.
TEST_F(RunScriptProcess, ASecondRunLeavesTheRunningCopyAndItsSimulatorAlone)
{
    const QString home = freshFolder(QStringLiteral("Ostrel-simulator"));
    const QString link = home + QStringLiteral("/station-sim");
    RunScript first(home, true);
    QFile log(home + QStringLiteral("/osrprog.log"));
    const auto started = [&] {
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        const int n = int(log.readAll().count("Program started"));
        log.close();
        return n;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return started() == 1; }, HungMs)) << first.output().toStdString();
    const QString device = QFileInfo(link).symLinkTarget();
    ASSERT_FALSE(device.isEmpty());

    RunScript second(home, true);
    ASSERT_TRUE(second.process.waitForFinished(HungMs)) << second.output().toStdString();
    const QString said = second.output();
    EXPECT_EQ(second.process.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Ostrel is running in %1 already").arg(home))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Station simulator running"))) << said.toStdString();

    EXPECT_EQ(QFileInfo(link).symLinkTarget().toStdString(), device.toStdString());
    EXPECT_TRUE(QFileInfo::exists(device));
    EXPECT_EQ(first.process.state(), QProcess::Running) << first.output().toStdString();
    EXPECT_EQ(started(), 1);
}

}  // namespace
