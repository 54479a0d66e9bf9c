// The socket component as a short client session uses it: connect to a host
// typed in the settings, wait for the connection, send a line,
// gather what the server answers over several deliveries, send, close.
#include "platform/Winsock.h"

#include "support/TransportPeers.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

using platform::Winsock;

namespace {

// Serves events until done() holds or ms have passed.
bool yieldFor(const std::function<bool()>& done, int ms)
{
    return QTest::qWaitFor(done, ms);
}

TEST(WinsockClientSession, LineExchangeWithAnswerInPieces)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* peer = nullptr;
    QByteArray received;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, [&] { received += peer->readAll(); });
    });

    Winsock sock;
    QByteArray answer;
    QObject::connect(&sock, &Winsock::DataArrival, [&](int) { answer += sock.GetData(); });
    sock.Protocol = Winsock::sckTCPProtocol;
    sock.RemoteHost = " 127.0.0.1 ";
    sock.RemotePort = server.serverPort();
    sock.Connect();
    ASSERT_TRUE(yieldFor([&] { return sock.State() == Winsock::sckConnected; }, 5000));

    const QByteArray login = "user N0CALL-1 pass -1 vers OTL V2.02\r\n";
    sock.SendData(login);
    ASSERT_TRUE(yieldFor([&] { return received == login; }, 5000));

    // The answer naming the call sign comes in two deliveries, cut inside it.
    peer->write("# logresp N0C");
    peer->flush();
    ASSERT_TRUE(yieldFor([&] { return answer.size() >= 13; }, 5000));
    EXPECT_FALSE(answer.contains("N0CALL-1"));
    peer->write("ALL-1 unverified, server T2TEST\r\n");
    peer->flush();
    ASSERT_TRUE(yieldFor([&] { return answer.contains("N0CALL-1"); }, 5000));

    const QByteArray packet = "N0CALL-1>APRS,TCPIP*:@141200z5130.00N/00010.00W_090/005g010t070\r\n\r\n";
    sock.SendData(packet);
    ASSERT_TRUE(yieldFor([&] { return received == login + packet; }, 5000));
    sock.Close();
    EXPECT_EQ(sock.State(), Winsock::sckClosed);
    ASSERT_TRUE(yieldFor([&] { return peer->state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_THROW(sock.SendData("late"), platform::WinsockError);
}

TEST(WinsockClientSession, HostsThatCannotBeReachedEndClosed)
{
    struct Case {
        const char* what;
        QString host;
        int port;
        int error;
    } cases[] = {
        {"refused", "127.0.0.1", closedPort(), 10061},
        {"unknown host", unresolvableHost(), 23, 11001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Winsock sock;
        int error = 0;
        QObject::connect(&sock, &Winsock::Error, [&](int n, const QString&) { error = n; });
        sock.RemoteHost = c.host;
        sock.RemotePort = c.port;
        sock.Connect();
        ASSERT_TRUE(yieldFor([&] { return error != 0; }, 5000));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sock.State(), Winsock::sckClosed);
    }
}

}  // namespace
