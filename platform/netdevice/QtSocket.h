#pragma once
// The network module's socket: Qt's UDP socket, TCP server and TCP socket.
#include "platform/NetModule.h"

#include <QHostAddress>
#include <QObject>
#include <map>
#include <set>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

namespace netdevice {

// Reads a dotted IPv4 address the way the program's users type it: each part
// is a decimal number ("192.168.01.1" is 192.168.1.1, not octal); any other
// text as Qt reads an address.
QHostAddress parseDottedDecimal(const QString& text);

platform::WinsockError toWinsockError(int qtSocketError, const QString& text);

// A handler may close the socket from inside one of its events and then go on
// serving events. A Qt socket object closed that way is deleted only once
// every delivery of its signals has returned: Qt's deferred delete alone
// would run inside the nested wait, under the object's own readyRead.
class QtSocket final : public platform::SocketDevice {
public:
    explicit QtSocket(platform::SocketEvents& events) : events_(events) {}
    ~QtSocket() override;

    int state() const override;
    int localPortBound() const override;
    QString remoteHostIP() const override { return remoteHostIP_; }
    platform::WinsockError bind(int localPort, const QString& localIP) override;
    platform::WinsockError connect(const QString& remoteHost, int remotePort, const QString& localIP) override;
    platform::WinsockError listen(int localPort, const QString& localIP) override;
    void accept() override;
    platform::WinsockError sendData(bool udp, const QString& remoteHost, int remotePort,
                                    const QByteArray& data) override;
    QByteArray takeData() override;
    void close() override;

private:
    class Delivery;
    void attachTcp(QTcpSocket* s);
    void dropTcp();
    void readDatagrams(QUdpSocket* s);
    // Disconnects a socket object from this one and deletes it once none of
    // its signals is being delivered.
    void retire(QObject* s);

    platform::SocketEvents& events_;
    QObject host_;  // the Qt objects' parent and their signals' receiver
    std::map<const QObject*, int> delivering_;  // nested deliveries per socket object
    std::set<const QObject*> retired_;          // closed, deleted when its deliveries end

    QUdpSocket* udp_ = nullptr;
    QTcpServer* server_ = nullptr;
    QTcpSocket* tcp_ = nullptr;
    QByteArray pending_;
    QString remoteHostIP_;
};

}  // namespace netdevice
