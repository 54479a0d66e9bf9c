// The count a record is judged by, and the flush at the end of a record, on
// the real port over a pseudo-terminal.
#include "platform/CommPort.h"

#include "support/PtyPair.h"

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

TEST_F(CommPortSettle, TheCountAfterThePauseWhetherMoreBytesCameOrNot)
{
    // 27 bytes and nothing after them: a wind record's count.
    ASSERT_TRUE(pty.send(QByteArray(27, '\x11')));
    ASSERT_TRUE(port.waitForBuffered(27, 5000));
    EXPECT_EQ(port.settledCount(27, 30), 27);
    port.discard();

    // A block with bytes after it: the count shows them, and the wait does
    // not need its whole time to say so.
    ASSERT_TRUE(pty.send(QByteArray(146, '\x22')));
    ASSERT_TRUE(port.waitForBuffered(146, 5000));
    EXPECT_EQ(port.settledCount(141, 600000), 146);
    EXPECT_EQ(port.readAll(), QByteArray(146, '\x22'));
}

TEST_F(CommPortSettle, DiscardDropsWhatThePortReadAndWhatTheDriverHolds)
{
    ASSERT_TRUE(pty.send("read by the port"));
    ASSERT_TRUE(port.waitForBuffered(16, 5000));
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
    EXPECT_TRUE(port.waitForBuffered(4, 5000));
    EXPECT_EQ(port.readAll(), "next");
}

}  // namespace
