#pragma once
#include "platform/NetModule.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// One socket of the program: UDP (bind, send datagrams to RemoteHost:RemotePort,
// receive datagrams) or TCP (connect, listen, accept one connection, send and
// receive bytes). The socket itself is the network module's (NetModule.h). A
// handler may close the socket from inside one of its events and then go on
// serving events (the synchronisation server pauses between chunks).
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
    QString RemoteHostIP() const;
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
    // The module's socket, made at the first opening; null when the network
    // module cannot be opened.
    SocketDevice* device();
    WinsockError noModule() const;

    struct Events;
    std::unique_ptr<Events> events_;
    std::unique_ptr<SocketDevice> device_;
};

}  // namespace platform
