/*
 * Tests the serial port layer: how a COM number maps to a device path, how SerialCommPort buffers,
 * reports and discards received bytes over a pseudo-terminal, and the numbered CommError that each
 * failed open throws. The tests steer device paths through OSTREL_COMn environment variables,
 * which EnvVar sets only for its own scope.
 */
#include "platform/CommPort.h"

#include "support/PtyPair.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable when built and removes it when destroyed; name_ points at the
// caller's text, so that text must outlive the object.
struct EnvVar {
    EnvVar(const char* name, const QString& value) : name_(name) { qputenv(name, value.toLocal8Bit()); }
    ~EnvVar() { qunsetenv(name_); }
    const char* name_;
};

TEST(CommPort, MapsComPortsToDevices)
{
    // Without an override, COM n maps to /dev/ttyS(n-1): COM1 is ttyS0 and COM4 is ttyS3.
    EXPECT_EQ(platform::commDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(platform::commDevicePath(4), "/dev/ttyS3");
    EnvVar v("OSTREL_COM2", "/tmp/station");
    EXPECT_EQ(platform::commDevicePath(2), "/tmp/station");
}

TEST(CommPort, ReceivesCountsAndDiscardsOverAPseudoTerminal)
{
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    EnvVar v("OSTREL_COM3", pty.portPath());
    platform::SerialCommPort port;
    port.open(3);
    ASSERT_TRUE(port.isOpen());

    int events = 0;
    QObject::connect(&port, &platform::CommPort::OnComm, [&] {
        if (port.CommEvent() == platform::CommPort::comEvReceive)
            ++events;
    });
    // One send may bring more than one OnComm event, so the test only asks for some events and
    // waits on the buffered count instead.
    ASSERT_TRUE(pty.send(QByteArray(27, '\x11')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bufferedCount() >= 27; }, HungMs));
    EXPECT_GT(events, 0);
    EXPECT_EQ(port.bufferedCount(), 27);

    // Bytes that come later are reported by events of their own and read
    // after the first ones.
    const int before = events;
    pty.send(QByteArray(114, '\x22'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bufferedCount() >= 141; }, HungMs));
    EXPECT_GT(events, before);
    const QByteArray all = port.readAll();
    EXPECT_EQ(all.size(), 141);
    EXPECT_EQ(all.left(27), QByteArray(27, '\x11'));

    pty.send("garbage");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.bufferedCount() >= 7; }, HungMs));
    port.discard();
    EXPECT_EQ(port.bufferedCount(), 0);
    port.close();
    EXPECT_FALSE(port.isOpen());
}

TEST(CommPort, OpenErrorsCarryTheirNumbers)
{
    platform::SerialCommPort port;
    // A path outside /dev and one under it must fail the same way, with the device text kept as
    // given.
    for (const char* missing : {"/nonexistent/ttyX", "/dev/ttyUSB97"}) {
        EnvVar v("OSTREL_COM4", missing);
        try {
            port.open(4);
            ADD_FAILURE() << "opened a missing device";
        } catch (const platform::CommError& e) {
            EXPECT_EQ(e.number, 8002);
            EXPECT_EQ(e.port, 4);
            EXPECT_EQ(e.device, missing);  // the whole path, also under /dev
            EXPECT_EQ(e.systemError, ENOENT);
        }
    }

    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    EnvVar v2("OSTREL_COM1", pty.portPath());
    port.open(1);
    try {
        // Opening an open port again throws 8005; a second object opening the same device then
        // gets 8010 with EBUSY, since the first object still holds it.
        port.open(1);
        ADD_FAILURE() << "opened twice";
    } catch (const platform::CommError& e) {
        EXPECT_EQ(e.number, 8005);
    }
    // Another program (here another port object) holds the device.
    platform::SerialCommPort other;
    try {
        other.open(1);
        ADD_FAILURE() << "opened a device in use";
    } catch (const platform::CommError& e) {
        EXPECT_EQ(e.number, 8010);
        EXPECT_EQ(e.device, pty.portPath());
        EXPECT_EQ(e.systemError, EBUSY);
    }
}

}  // namespace
