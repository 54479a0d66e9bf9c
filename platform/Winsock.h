#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <set>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace platform {

// A socket error, numbered like the program's network messages expect
// (10013 access, 10040 message too long, 10047 address family, 10048 address
// in use, 10050 network down, 10051 network unreachable, 10053 aborted,
// 10054 reset, 10060 timed out, 10061 refused, 11001 host not found).
struct WinsockError {
    int number = 0;
    QString description;
};

// One socket of the program: UDP (bind, send datagrams to RemoteHost:RemotePort,
// receive datagrams) or TCP (connect, listen, accept one connection, send and
// receive bytes).
//
// A handler may close the socket from inside one of its events and then go on
// serving events (the synchronisation server pauses between chunks). A Qt
// socket object closed that way is deleted only once every delivery of its
// signals has returned: Qt's deferred delete alone would run inside the
// nested wait, under the object's own readyRead.
class Winsock : public QObject {
    Q_OBJECT
public:
    enum ProtocolKind { sckTCPProtocol = 0, sckUDPProtocol = 1 };
    enum StateValue {
        sckClosed = 0, sckOpen = 1, sckListening = 2, sckConnectionPending = 3,
        sckResolvingHost = 4, sckHostResolved = 5, sckConnecting = 6,
        sckConnected = 7, sckClosing = 8, sckError = 9,
    };

    explicit Winsock(QObject* parent = nullptr);
    ~Winsock() override;

    ProtocolKind Protocol = sckTCPProtocol;
    QString RemoteHost;
    int RemotePort = 0;
    int LocalPort = 0;

    int State() const;
    QString RemoteHostIP() const { return remoteHostIP_; }
    int LocalPortBound() const;

    // UDP: bind to localPort (0 = any) on localIP (empty = every interface).
    void Bind(int localPort, const QString& localIP = {});
    // TCP: connect to RemoteHost:RemotePort from localIP (empty = the address
    // the system picks); the result arrives as Connected or Error. A local
    // address that cannot be bound throws WinsockError.
    void Connect(const QString& localIP = {});
    // TCP: listen on LocalPort. A request the ConnectionRequest handler does
    // not Accept is dropped when the handler returns.
    void Listen(const QString& localIP = {});
    // TCP: take the pending connection requestId as this socket's connection.
    void Accept(qintptr requestId);
    // Sends one datagram (UDP) or bytes (TCP); throws WinsockError.
    void SendData(const QByteArray& data);
    // The bytes received and not yet taken (TCP), or the last datagram (UDP).
    QByteArray GetData();
    void Close();

signals:
    void DataArrival(int bytesTotal);
    void ConnectionRequest(qintptr requestId);
    void Connected();
    void Closed();
    void SendComplete();
    void Error(int number, const QString& description);

private:
    class Delivery;
    void attachTcp(QTcpSocket* s);
    void dropTcp();
    void readDatagrams(QUdpSocket* s);
    // Disconnects a socket object from this one and deletes it once none of
    // its signals is being delivered.
    void retire(QObject* s);

    std::map<const QObject*, int> delivering_;  // nested deliveries per socket object
    std::set<const QObject*> retired_;          // closed, deleted when its deliveries end

    QUdpSocket* udp_ = nullptr;
    QTcpServer* server_ = nullptr;
    QTcpSocket* tcp_ = nullptr;
    QByteArray pending_;
    QString remoteHostIP_;
};

}  // namespace platform
