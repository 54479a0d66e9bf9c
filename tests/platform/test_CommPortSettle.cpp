// The line's silence after a run of bytes, and the flush, on the real port
// over a pseudo-terminal.
#include "platform/CommPort.h"

#include "support/PtyPair.h"
#include "support/WaitLimit.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

class CommPortSettle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        // A second reader on the program's end (opened first: the port then
        // takes the device for itself) sees the driver's count without
        // taking the bytes.
        reader = ::open(qPrintable(pty.portPath()), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        ASSERT_GE(reader, 0);
        qputenv("OSTREL_COM2", pty.portPath().toLocal8Bit());
        port.open(2);
        ASSERT_TRUE(port.isOpen());
    }
    void TearDown() override
    {
        port.close();
        if (reader >= 0)
            ::close(reader);
        qunsetenv("OSTREL_COM2");
    }
    int driverHolds() const
    {
        int n = -1;
        return ::ioctl(reader, FIONREAD, &n) == 0 ? n : -1;
    }

    PtyPair pty;
    int reader = -1;
    platform::SerialCommPort port;
};

// Each run of bytes is reported as it comes, and once the line has fallen
// silent after it, quiet follows: never before every byte of the run has
// been reported.
TEST_F(CommPortSettle, QuietFollowsEachRunOfBytesOnce)
{
    QByteArray got;
    int quiets = 0;
    int gotAtQuiet = -1;
    QObject::connect(&port, &platform::CommPort::OnComm, [&] {
        if (port.CommEvent() == platform::CommPort::comEvReceive)
            got += port.readAll();
    });
    QObject::connect(&port, &platform::CommPort::quiet, [&] {
        ++quiets;
        gotAtQuiet = int(got.size());
    });
    ASSERT_TRUE(pty.send(QByteArray(141, '\x22')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiets > 0; }, HungMs));
    EXPECT_EQ(quiets, 1);
    EXPECT_EQ(gotAtQuiet, 141);
    EXPECT_EQ(got, QByteArray(141, '\x22'));

    ASSERT_TRUE(pty.send(QByteArray(27, '\x11')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return quiets > 1; }, HungMs));
    EXPECT_EQ(quiets, 2);
    EXPECT_EQ(gotAtQuiet, 168);
}

TEST_F(CommPortSettle, DiscardDropsWhatThePortReadAndWhatTheDriverHolds)
{
    ASSERT_TRUE(pty.send("read by the port"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bufferedCount() >= 16; }, HungMs));
    // These stay in the driver: no event loop runs until the discard.
    ASSERT_TRUE(pty.send("still in the driver"));
    for (int i = 0; i < 2500 && driverHolds() < 19; ++i)
        ::usleep(2000);
    ASSERT_EQ(driverHolds(), 19);

    port.discard();
    EXPECT_EQ(driverHolds(), 0);
    EXPECT_EQ(port.bufferedCount(), 0);

    // The next bytes are read as ever.
    ASSERT_TRUE(pty.send("next"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.bufferedCount() >= 4; }, HungMs));
    EXPECT_EQ(port.readAll(), "next");
}

}  // namespace
