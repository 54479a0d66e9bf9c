/*
 * Drives platform::Winsock through loopback UDP and TCP traffic. Its fields (RemoteHost,
 * RemotePort, LocalPort) are set before Bind, Listen or Connect, and State() is read afterwards. A
 * listening server receives a request id through ConnectionRequest and has to Accept it to become
 * sckConnected; data then comes through DataArrival and GetData. Failures show either as
 * WinsockError thrown by a call or as a number carried by the Error signal. Every wait is bounded
 * by HungMs.
 */
#include "platform/Winsock.h"
#include "platform/NetInterfaces.h"
#include "support/WaitLimit.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

TEST(Winsock, ReadsTypedAddressesAsDecimal)
{
    // Leading zeros are read as decimal, not octal, so "010" gives 10; spaces around the address
    // are trimmed, and an octet over 255 or non-numeric text gives a null address.
    EXPECT_EQ(platform::parseDottedDecimal("192.168.01.1").toString(), "192.168.1.1");
    EXPECT_EQ(platform::parseDottedDecimal("010.0.0.010").toString(), "10.0.0.10");
    EXPECT_EQ(platform::parseDottedDecimal(" 127.0.0.1 ").toString(), "127.0.0.1");
    EXPECT_TRUE(platform::parseDottedDecimal("300.1.1.1").isNull());
    EXPECT_TRUE(platform::parseDottedDecimal("not an address").isNull());
}

TEST(Winsock, UdpDatagramsGoOutWhole)
{
    QUdpSocket listener;
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
    platform::Winsock sock;
    // Port 0 lets the system choose a free local port, and the socket is already sckOpen before
    // anything is sent.
    sock.Bind(0);
    sock.RemoteHost = "127.0.0.001";
    sock.RemotePort = listener.localPort();
    EXPECT_EQ(sock.State(), platform::Winsock::sckOpen);
    // 141 bytes with the high bit set; pendingDatagramSize gives the size of the first datagram,
    // so a split or altered send would show in got.
    const QByteArray block(141, '\x8F');
    sock.SendData(block);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.hasPendingDatagrams(); }, HungMs));
    QByteArray got(int(listener.pendingDatagramSize()), 0);
    listener.readDatagram(got.data(), got.size());
    EXPECT_EQ(got, block);
    sock.Close();
    EXPECT_EQ(sock.State(), platform::Winsock::sckClosed);
    // Once the socket is closed, sending throws rather than doing nothing.
    EXPECT_THROW(sock.SendData("x"), platform::WinsockError);
}

TEST(Winsock, TcpListenAcceptAndExchange)
{
    platform::Winsock server;
    server.LocalPort = 0;
    server.Listen("127.0.0.1");
    ASSERT_EQ(server.State(), platform::Winsock::sckListening);
    // LocalPort 0 lets the system pick the port, read back here for the client.
    const int port = server.LocalPortBound();
    QObject::connect(&server, &platform::Winsock::ConnectionRequest, [&](qintptr id) { server.Accept(id); });

    platform::Winsock client;
    client.RemoteHost = "127.0.0.1";
    client.RemotePort = port;
    bool connected = false;
    QObject::connect(&client, &platform::Winsock::Connected, [&] { connected = true; });
    client.Connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected && server.State() == platform::Winsock::sckConnected; }, HungMs));
    EXPECT_EQ(server.RemoteHostIP(), "127.0.0.1");

    client.SendData("sendcfg,");
    QByteArray got;
    // Connected after SendData but before any wait, so no arrival is missed; each arrival appends,
    // since the bytes may come in pieces.
    QObject::connect(&server, &platform::Winsock::DataArrival, [&](int) { got += server.GetData(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return got == "sendcfg,"; }, HungMs));

    bool closed = false;
    QObject::connect(&server, &platform::Winsock::Closed, [&] { closed = true; });
    client.Close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, HungMs));
}

// Two installations on one machine each take their own loopback address: the
// connection leaves from the address the client names, so the server sees it.
TEST(Winsock, TcpConnectLeavesFromTheNamedLocalAddress)
{
    platform::Winsock server;
    server.LocalPort = 0;
    server.Listen("127.0.0.2");
    const int port = server.LocalPortBound();
    QObject::connect(&server, &platform::Winsock::ConnectionRequest, [&](qintptr id) { server.Accept(id); });

    platform::Winsock client;
    client.RemoteHost = "127.0.0.2";
    client.RemotePort = port;
    // The argument is the local address the connection leaves from, which the server reports as
    // RemoteHostIP.
    client.Connect("127.0.0.3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.State() == platform::Winsock::sckConnected; }, HungMs));
    EXPECT_EQ(server.RemoteHostIP(), "127.0.0.3");
    EXPECT_EQ(client.State(), platform::Winsock::sckConnected);

    // An address that is not this machine's cannot be bound: nothing is sent.
    platform::Winsock stray;
    stray.RemoteHost = "127.0.0.2";
    stray.RemotePort = port;
    try {
        stray.Connect("192.0.2.1");
        ADD_FAILURE() << "a foreign local address was bound";
    } catch (const platform::WinsockError& e) {
        EXPECT_EQ(e.number, 10049);
    }
    EXPECT_EQ(stray.State(), platform::Winsock::sckClosed);
}

TEST(Winsock, ConnectionRefusedIsReported)
{
    // A port opened and closed at once is very likely free, so a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    platform::Winsock client;
    client.RemoteHost = "127.0.0.1";
    client.RemotePort = port;
    int error = 0;
    QObject::connect(&client, &platform::Winsock::Error, [&](int n, const QString&) { error = n; });
    client.Connect();
    EXPECT_TRUE(QTest::qWaitFor([&] { return error != 0; }, HungMs));
    // 10061 is the Windows Sockets number for a refused connection, reported through the signal
    // rather than thrown.
    EXPECT_EQ(error, 10061);
}

// A request the handler leaves untaken (the program is still starting) is
// dropped: however many come meanwhile, the listener goes on reporting new
// ones, and the first taken afterwards is a live connection, not a stale one.
TEST(Winsock, RequestsLeftUntakenNeverStopTheListener)
{
    platform::Winsock server;
    server.LocalPort = 0;
    server.Listen("127.0.0.2");
    const quint16 port = quint16(server.LocalPortBound());
    bool ready = false;
    int requests = 0;
    QObject::connect(&server, &platform::Winsock::ConnectionRequest, [&](qintptr id) {
        ++requests;
        if (ready)
            server.Accept(id);
    });

    // Each early connection completes at the system level even though none is accepted; waiting
    // for each request to be reported before the next shows that twenty in turn never stall the
    // listener.
    for (int i = 1; i <= 20; ++i) {
        QTcpSocket early;
        early.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
        ASSERT_TRUE(early.waitForConnected(HungMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return requests == i; }, HungMs)) << "request " << i << " never reported";
    }
    EXPECT_EQ(server.State(), platform::Winsock::sckListening);

    ready = true;
    QTcpSocket live;
    live.bind(QHostAddress(QStringLiteral("127.0.0.3")), 0);
    live.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.State() == platform::Winsock::sckConnected; }, HungMs));
    EXPECT_EQ(server.RemoteHostIP(), "127.0.0.3");
    live.write("sendcfg,");
    QByteArray got;
    // The data must arrive over the accepted connection, which a stale, already dropped request
    // could not carry.
    QObject::connect(&server, &platform::Winsock::DataArrival, [&](int) { got += server.GetData(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return got == "sendcfg,"; }, HungMs));
}

}  // namespace
