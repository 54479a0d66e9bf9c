/*
 * Checks that a station PC relays each serial record to every LAN client in its address list, as a
 * UDP datagram sent from its relay port. It also checks that one network-error notice is raised
 * for each record when a listed address cannot be sent to. Three loopback listeners on the client
 * data port stand in for clients.
 */
#include "support/StationProgramFixture.h"
#include "support/LanPorts.h"

#include "app/Program.h"
#include "station/SerialEvent.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

using stationtest::Block;

namespace {

// A LAN client's live-data port on one loopback address.
struct Listener {
    explicit Listener(const char* address)
    {
        // ShareAddress and ReuseAddressHint let the same port be bound on several loopback
        // addresses in one process.
        ok = socket.bind(QHostAddress(QString::fromLatin1(address)), 60135,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    }
    QList<QNetworkDatagram> take(int count, int waitMs = 3000)
    {
        QList<QNetworkDatagram> out;
        (void)QTest::qWaitFor([&] {
            while (socket.hasPendingDatagrams())
                out << socket.receiveDatagram();
            return out.size() >= count;
        }, waitMs);
        return out;
    }
    QUdpSocket socket;
    bool ok = false;
};

class LanRelay : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        // The serial port is opened and marked ready, and broadcasting is switched on, so each
        // received block is relayed.
        port->open(1);
        p->stationLink.link.SerComReady = true;
        p->settings.comms.bcastnet = true;
    }
    LanPortsLock lock;
};

TEST_F(LanRelay, EveryRecordToEveryListedPeerAndAFailingPeerIsReported)
{
    Listener a("127.0.0.1"), b("127.0.0.2"), c("127.0.0.3");
    ASSERT_TRUE(a.ok && b.ok && c.ok);
    // Typed addresses are kept as typed; "127.0.0.03" is decimal, not octal.
    p->settings.comms.iplist = {"127.0.0.1", "256.1.1.1", "127.0.0.2", "127.0.0.03"};

    const QByteArray block = Block().bytes();
    port->receive(block);
    for (Listener* l : {&a, &b, &c}) {
        const auto got = l->take(1);
        ASSERT_EQ(got.size(), 1);
        EXPECT_EQ(got[0].data(), block);
        EXPECT_EQ(got[0].senderPort(), 60137);
    }
    // Only the out-of-range address fails, so this one block raises a single notice.
    ASSERT_EQ(raised.size(), 1);
    const BalloonNotice& n = raised[0];
    EXPECT_EQ(n.title, "Network Error");
    EXPECT_TRUE(n.text.startsWith("Network error. Unable to send data to Ostrel client(s) "));
    EXPECT_GT(n.text.size(), QString("Network error. Unable to send data to Ostrel client(s) ").size());
    EXPECT_EQ(n.icon, "!");
    EXPECT_EQ(n.anchor, "TxtWindChill");
    EXPECT_EQ(n.autoCloseMs, 5000);
    EXPECT_FALSE(n.showClose);
    EXPECT_TRUE(p->stationLink.Timer2.isActive());

    // A block that fails its checksum is relayed all the same, and so is a
    // wind record once start-up is complete.
    QByteArray bad = Block().outTemp(5).bytes();
    // Flipping bits in one byte makes the block fail its checksum.
    bad[60] = char(quint8(bad[60]) ^ 0x11);
    port->receive(bad);
    p->stationLink.link.fullystarted = true;
    const QByteArray wind = Block().windRecord();
    port->receive(wind);
    for (Listener* l : {&a, &b, &c}) {
        const auto got = l->take(2);
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(got[0].data(), bad);
        EXPECT_EQ(got[1].data(), wind);
    }
    // Each of the two later records fails on the same bad address and adds one notice.
    EXPECT_EQ(raised.size(), 3);

    // Without "Broadcast data on network" nothing leaves.
    p->settings.comms.bcastnet = false;
    port->receive(block);
    EXPECT_TRUE(a.take(1, 300).isEmpty());
}

}  // namespace
