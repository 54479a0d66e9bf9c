// The simulated console on a pseudo-terminal, read the way the program reads
// its serial port.
#include "tools/StationDigits.h"
#include "tools/StationStream.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/PtyStation.h"

#include "support/Peers.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace stationsim;

namespace {

// Runs the simulated console on a pseudo-terminal and checks what a reader actually receives,
// through a serial port or a raw descriptor. Each test builds a PtyStation from a transmitter with
// one fixed reading, starts it, then reads or inspects what it sends: 141-byte blocks and 27-byte
// wind records with no stray bytes, sends dropped while no reader is open, the link replaced on
// start and removed on destruction, an existing file refused, a stop after a block count, and
// output to a named device. start must succeed before anything is sent, and readUntil keeps the
// event loop turning so the station's timers fire while the test waits.
const QDateTime kStart(QDate(2024, 10, 5), QTime(14, 3, 9));

// Wraps a kStart reading with pressure 1013 in a single-argument Scenario, which keeps values
// fixed, so every block's barometer digits read 1013.
Transmitter plainTransmitter()
{
    Reading r = readingAt(kStart);
    r.pressure = 1013;
    return Transmitter(Scenario(r));
}

// Reads from the port until the condition holds or the time is up. The
// station's timers run in this thread, so the wait processes events.
template <typename Done>
QByteArray readUntil(QSerialPort& port, Done done, int timeoutMs = 30000)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // done is tested before each read, so a condition already true on empty input returns at once;
    // the timeout counts from entry, so a reader that never sees its condition returns whatever
    // arrived after timeoutMs.
    while (!done(got) && t.elapsed() < timeoutMs) {
        // Running the event loop for 10 ms lets the station's timers write before readAll collects
        // what the port has buffered.
        QTest::qWait(10);
        got += port.readAll();
    }
    return got;
}

// A plain non-blocking read of everything waiting on a descriptor.
QByteArray drain(int fd)
{
    QByteArray out;
    char buf[512];
    // Stops at the first read returning 0 or -1; on a descriptor opened with O_NONBLOCK an empty
    // pty fails with EAGAIN instead of blocking, so the loop ends as soon as nothing is waiting.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, n);
    return out;
}

}  // namespace

TEST(PtyStation, SerialPortReceivesBlocksAndWindRecordsIntact)
{
    QTemporaryDir dir;
    LineOptions options;
    options.linkPath = dir.filePath("station");
    // Short periods: a block within 200 ms and wind records every 100 ms keep the wait short.
    options.blockMs = 200;
    options.windMs = 100;
    PtyStation station(plainTransmitter(), options);
    QList<int> writeSizes;
    // Records the size of each write, so the end of the test can check that every write was one
    // whole block or one whole wind record, never split or merged.
    QObject::connect(&station, &PtyStation::sent, [&](const QByteArray& b) { writeSizes << b.size(); });
    QString error;
    ASSERT_TRUE(station.start(&error)) << error.toStdString();
    // The station exposes the pty's slave under /dev/pts and points the link at it, so the reader
    // can use a stable path.
    EXPECT_TRUE(station.portPath().startsWith("/dev/pts/"));
    EXPECT_EQ(QFileInfo(options.linkPath).symLinkTarget(), station.portPath());

    QSerialPort port;
    port.setPortName(options.linkPath);
    port.setBaudRate(9600);
    ASSERT_TRUE(port.open(QIODevice::ReadOnly)) << port.errorString().toStdString();
    // splitStream sorts bytes into blocks, wind records and stray bytes; the wait ends once at
    // least one of each frame kind has arrived complete.
    const QByteArray got = readUntil(port, [](const QByteArray& b) {
        const StationStream s = splitStream(b);
        return !s.blocks.isEmpty() && !s.windRecords.isEmpty();
    });
    port.close();

    const StationStream s = splitStream(got);
    ASSERT_FALSE(s.blocks.isEmpty());
    ASSERT_FALSE(s.windRecords.isEmpty());
    // Stray bytes would mean a partial or misaligned frame reached the reader; the hex dump shows
    // which bytes.
    EXPECT_TRUE(s.stray.isEmpty()) << s.stray.toHex().toStdString();
    EXPECT_EQ(digitsOf(groupOf(s.blocks.first(), Group::Barometer), {12, 9, 10, 7}), "1013");
    // Digits 12, 9, 10, 7, 8 read month, day tens, day units, hour tens, hour units, so kStart's
    // October 5 at 14h gives A, 0, 5, 1, 4.
    EXPECT_EQ(digitsOf(groupOf(s.blocks.first(), Group::Time), {12, 9, 10, 7, 8}), "A0514");
    // For the same reading, a wind record carries exactly the bytes of the block's wind group.
    EXPECT_EQ(s.windRecords.first(), groupOf(s.blocks.first(), Group::Wind));
    for (int size : writeSizes)
        EXPECT_TRUE(size == 141 || size == 27) << size;
}

TEST(PtyStation, NothingIsKeptForAReaderThatComesLater)
{
    QTemporaryDir dir;
    LineOptions options;
    options.linkPath = dir.filePath("station");
    options.blockMs = 0;  // sent by hand only
    options.windMs = 0;
    PtyStation station(plainTransmitter(), options);
    ASSERT_TRUE(station.start());

    // With no reader open, each send returns false without an error; the transmitter still counts
    // these blocks.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(station.sendBlockNow());  // nobody listens: dropped, no error

    // Opens the link read-only, without making the pty a controlling terminal and without
    // blocking, so drain can poll it.
    const int fd = ::open(QFile::encodeName(options.linkPath).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(station.sendBlockNow());
    EXPECT_TRUE(station.sendWindRecordNow());
    EXPECT_TRUE(station.sendRaw("\x01\x02\x03"));
    // Polls until 141 + 27 + 3 = 171 bytes have arrived; the extra drain afterwards means the
    // exact-size check below would catch any of the five earlier blocks being held back and
    // delivered late.
    QByteArray got;
    (void)QTest::qWaitFor([&] {
        got += drain(fd);
        return got.size() >= 141 + 27 + 3;
    }, 30000);
    got += drain(fd);
    ::close(fd);
    EXPECT_EQ(got.size(), 141 + 27 + 3);
    // One block in the stream, matching the single block sent while the reader was open.
    EXPECT_EQ(splitStream(got).blocks.size(), 1);

    // The reader went away; the station goes on without complaint.
    EXPECT_FALSE(station.sendBlockNow());
    // Five dropped, one delivered and one dropped after close: the count covers all seven blocks
    // whether or not anyone received them.
    EXPECT_EQ(station.transmitter().blocks(), 7);
}

TEST(PtyStation, LinkIsReplacedAndRemoved)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("station");
    // A stale symlink to /dev/null already sits at the path; start must replace it rather than
    // fail.
    ASSERT_TRUE(QFile::link("/dev/null", link));
    LineOptions options;
    options.linkPath = link;
    {
        PtyStation station(plainTransmitter(), options);
        ASSERT_TRUE(station.start());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), station.portPath());
    }
    // Leaving the scope destroys the station, which removes the link entirely instead of leaving
    // it pointing at a closed pty.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(link));
}

TEST(PtyStation, RefusesToOverwriteAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("station");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();
    LineOptions options;
    options.linkPath = path;
    PtyStation station(plainTransmitter(), options);
    QString error;
    // A regular file at the link path makes start fail with the path named in the error, and the
    // file's content survives.
    EXPECT_FALSE(station.start(&error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep me");
}

TEST(PtyStation, StopsAfterTheBlockCount)
{
    // No link path is set: only the block count and the finished signal matter here.
    LineOptions options;
    options.blockMs = 20;
    options.windMs = 0;
    options.maxBlocks = 3;
    PtyStation station(plainTransmitter(), options);
    bool finished = false;
    QObject::connect(&station, &PtyStation::finished, [&] { finished = true; });
    ASSERT_TRUE(station.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    // Exactly three: the station stops at maxBlocks instead of sending one more before finishing.
    EXPECT_EQ(station.transmitter().blocks(), 3);
}

TEST(PtyStation, WritesToANamedDevice)
{
    QTemporaryDir dir;
    const QString programEnd = dir.filePath("program"), stationEnd = dir.filePath("station");
    // socat joins two ptys back to back, raw and without echo, each reachable through its own
    // link; the station writes to one end and the serial port reads the other.
    ScopedProcess socat("socat", {"-d", "pty,raw,echo=0,link=" + programEnd, "pty,raw,echo=0,link=" + stationEnd});
    ASSERT_TRUE(waitForFile(programEnd) && waitForFile(stationEnd));

    LineOptions options;
    // With devicePath the station opens an existing device and reports that path as its port, not
    // a /dev/pts one.
    options.devicePath = stationEnd;
    options.blockMs = 0;
    options.windMs = 0;
    PtyStation station(plainTransmitter(), options);
    ASSERT_TRUE(station.start());
    EXPECT_EQ(station.portPath(), stationEnd);

    QSerialPort port;
    port.setPortName(programEnd);
    ASSERT_TRUE(port.open(QIODevice::ReadOnly));
    EXPECT_TRUE(station.sendBlockNow());
    const QByteArray got = readUntil(port, [](const QByteArray& b) { return b.size() >= 141; });
    EXPECT_EQ(splitStream(got).blocks.size(), 1);
    // Exactly 141 bytes: one block passes through the relay unchanged, and with both periods zero
    // no timer adds wind records.
    EXPECT_EQ(got.size(), 141);
}
