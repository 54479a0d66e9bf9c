// The retry of a lost serial device through a scripted port: what it says
// while the device is absent, there but refused, and back.
#include "support/FakeCommPort.h"
#include "support/ProgramLog.h"
#include "support/TestEnv.h"

#include "station/PortRetry.h"

#include <QFile>
#include <cerrno>

namespace {

class PortRetryTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        device = file(QStringLiteral("ttyUSB0"));
        qputenv("OSTREL_COM1", device.toLocal8Bit());
        port.failure.port = 1;
        port.failure.device = device;
    }
    void TearDown() override
    {
        qunsetenv("OSTREL_COM1");
        TestEnv::TearDown();
    }
    PortRetryContext context() { return {port, comPort, link, watchdog, retry, stationClock, run, comms, state}; }
    void lose()
    {
        PortRetryContext c = context();
        serialPortLost(c);
    }
    void tick()
    {
        PortRetryContext c = context();
        PortRetry_Timer(c);
    }
    QStringList portLines() const { return logLinesOf(read(QStringLiteral("osrprog.log"))).filter(" Serial port COM1 ("); }

    QString device;
    FakeCommPort port;
    int comPort = 1;
    StationLinkState link;
    platform::Timer watchdog;
    platform::Timer retry;
    StationClock stationClock;
    RunState run{.fullystarted = link.fullystarted};
    CommsSettings comms;
    PortRetryState state;
};

// Each tick in turn: what the device is then, and the line the tick adds
// (empty: none). The reason is said once, again only when it changes, and
// the return once; the group hint is the start-up box's.
TEST_F(PortRetryTest, TheReasonIsLoggedOnceAndAgainWhenItChanges)
{
    const QString prefix = " Serial port COM1 (" + device + ")";
    const QString denied = prefix + " is there but cannot be opened: Permission denied. To use it, join the group dialout "
                                    "(sudo adduser $USER dialout), then log out and in again.";
    const QString rootOnly = prefix + " is there but cannot be opened: Permission denied. Its group root gives no way in: "
                                      "ask the administrator of this computer for access to it (a udev rule can give "
                                      "it a group).";
    const QString busy = prefix + " is there but cannot be opened: Device or resource busy";
    enum Device { Absent, Denied, RootOnly, Busy, Opens };
    struct Step {
        Device device;
        QString line;
    };
    const Step steps[] = {
        {Absent, {}},   {Denied, denied}, {Denied, {}},       {Absent, {}},   {Denied, {}},
        {Busy, busy},   {Busy, {}},       {Denied, denied},   {RootOnly, rootOnly},
        {Opens, prefix + " opened again"},
    };
    lose();
    ASSERT_TRUE(retry.isActive());
    QStringList want = portLines();
    ASSERT_EQ(want.size(), 1);  // the loss
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(step++);
        QFile::remove(device);
        port.openErrors.clear();
        if (s.device != Absent)
            write(QStringLiteral("ttyUSB0"), "");
        platform::CommError& f = port.failure;
        f.systemError = 0;
        f.deviceGroup.clear();
        switch (s.device) {
        case Denied:
            port.openErrors = {8012};
            f.systemError = EACCES;
            f.deviceGroup = "dialout";
            f.groupMayUse = true;
            break;
        case RootOnly:
            port.openErrors = {8012};
            f.systemError = EACCES;
            f.deviceGroup = "root";
            f.groupMayUse = true;
            break;
        case Busy:
            port.openErrors = {8010};
            f.systemError = EBUSY;
            break;
        default:
            break;
        }
        if (s.device == Absent)
            port.openErrors = {8002};  // what an open would say
        tick();
        // An absent device is not even tried; any other is, once.
        EXPECT_EQ(port.openErrors.size(), s.device == Absent ? 1u : 0u);
        if (!s.line.isEmpty())
            want << s.line;
        const QStringList got = portLines();
        ASSERT_EQ(got.size(), want.size()) << got.join("\n").toStdString();
        for (int i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i].endsWith(want[i])) << got[i].toStdString();
    }
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(retry.isActive());
    EXPECT_TRUE(watchdog.isActive());
    EXPECT_TRUE(state.reason.isEmpty());

    // A second loss: a reason said before the first return is said again.
    port.close();
    lose();
    port.openErrors = {8010};
    port.failure.systemError = EBUSY;
    tick();
    EXPECT_TRUE(portLines().last().endsWith(busy));
    EXPECT_EQ(portLines().size(), want.size() + 2);
}

}  // namespace
