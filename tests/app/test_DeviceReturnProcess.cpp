// The real program reading the station simulator over its pseudo-terminal:
// the simulator ends (the device goes away, as a pulled USB adapter does) and
// starts again on the same path. The program stays up, tries the path every
// few seconds and reads the station again, with one log line for the loss
// and one for the return.
#include "support/Peers.h"
#include "support/ProgramRun.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The simulator on a link of its own path, a block a second; each run marks
// another sensor in error, so the program's log shows which run it read.
std::unique_ptr<ScopedProcess> startStation(const QString& link, const QString& faultySensor)
{
    return std::make_unique<ScopedProcess>(
        OSTREL_SIM_BINARY,
        QStringList{"--link", link, "--block-ms", "1000", "--wind-ms", "500", "--fault-sensor", faultySensor});
}

QStringList lines(const ProgramRun& run, const char* text)
{
    return QString::fromLatin1(run.log()).split("\r\n").filter(QLatin1String(text));
}

bool logShows(const ProgramRun& run, const char* text)
{
    return QTest::qWaitFor([&] { return !lines(run, text).isEmpty(); }, HungMs);
}

TEST(DeviceReturnProcess, TheSimulatorEndedAndStartedAgainIsReadAgain)
{
    QTemporaryDir home, line;
    ASSERT_TRUE(home.isValid() && line.isValid());
    const QString link = line.filePath("station");
    auto station = startStation(link, "outdoor-humidity");
    ASSERT_TRUE(station->started());
    ASSERT_TRUE(waitForFile(link, HungMs));

    writeProgramSettings(home.path(), "fcom1=True\r\n");
    ProgramRun program(home.path());
    program.start(link);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(logShows(program, " An outside humidity sensor error occurred"));

    // The device goes away: one line, and the program goes on.
    station.reset();  // ended by its signal, which removes the link
    ASSERT_TRUE(logShows(program, " lost, trying to open it again every 5 seconds"));
    EXPECT_EQ(program.process.state(), QProcess::Running);

    // It comes back at the same path: opened again, and read.
    station = startStation(link, "barometer");
    ASSERT_TRUE(station->started());
    ASSERT_TRUE(logShows(program, " A barometer sensor error occurred"));
    const QStringList port = lines(program, " Serial port COM1 (");
    ASSERT_EQ(port.size(), 2) << program.log().toStdString();
    EXPECT_TRUE(port[0].endsWith(" Serial port COM1 (" + link + ") lost, trying to open it again every 5 seconds"))
        << port[0].toStdString();
    EXPECT_TRUE(port[1].endsWith(" Serial port COM1 (" + link + ") opened again")) << port[1].toStdString();
    EXPECT_TRUE(program.stop());
}

}  // namespace
