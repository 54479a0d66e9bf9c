#include "platform/Winsock.h"

#include "platform/EventPump.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace platform {

QHostAddress parseDottedDecimal(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() == 4) {
        quint32 v = 0;
        bool all = true;
        for (const QString& p : parts) {
            bool ok = false;
            const uint n = p.toUInt(&ok, 10);
            if (!ok || n > 255 || p.isEmpty()) {
                all = false;
                break;
            }
            v = (v << 8) | n;
        }
        if (all)
            return QHostAddress(v);
    }
    return QHostAddress(text.trimmed());
}

WinsockError toWinsockError(int e, const QString& text)
{
    switch (QAbstractSocket::SocketError(e)) {
    case QAbstractSocket::ConnectionRefusedError: return {10061, text};
    case QAbstractSocket::RemoteHostClosedError: return {10053, text};
    case QAbstractSocket::HostNotFoundError: return {11001, text};
    case QAbstractSocket::SocketAccessError: return {10013, text};
    case QAbstractSocket::SocketResourceError: return {10055, text};
    case QAbstractSocket::SocketTimeoutError: return {10060, text};
    case QAbstractSocket::DatagramTooLargeError: return {10040, text};
    case QAbstractSocket::NetworkError: return {10050, text};
    case QAbstractSocket::AddressInUseError: return {10048, text};
    case QAbstractSocket::SocketAddressNotAvailableError: return {10049, text};
    case QAbstractSocket::UnsupportedSocketOperationError: return {10047, text};
    default: return {10065, text};
    }
}

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock()
{
    Close();
}

int Winsock::State() const
{
    if (udp_)
        return udp_->state() == QAbstractSocket::BoundState ? sckOpen : sckClosed;
    if (server_ && server_->isListening())
        return sckListening;
    if (tcp_) {
        switch (tcp_->state()) {
        case QAbstractSocket::HostLookupState: return sckResolvingHost;
        case QAbstractSocket::ConnectingState: return sckConnecting;
        case QAbstractSocket::ConnectedState: return sckConnected;
        case QAbstractSocket::ClosingState: return sckClosing;
        default: return sckClosed;
        }
    }
    return sckClosed;
}

int Winsock::LocalPortBound() const
{
    if (udp_)
        return udp_->localPort();
    if (server_)
        return server_->serverPort();
    if (tcp_)
        return tcp_->localPort();
    return 0;
}

void Winsock::Bind(int localPort, const QString& localIP)
{
    Close();
    Protocol = sckUDPProtocol;
    LocalPort = localPort;
    udp_ = new QUdpSocket(this);
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                : parseDottedDecimal(localIP);
    if (!udp_->bind(addr, quint16(localPort), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        const WinsockError err = toWinsockError(udp_->error(), udp_->errorString());
        delete udp_;
        udp_ = nullptr;
        throw err;
    }
    connect(udp_, &QUdpSocket::readyRead, this, [this] { readDatagrams(); });
}

void Winsock::readDatagrams()
{
    while (udp_ && udp_->hasPendingDatagrams()) {
        const QNetworkDatagram dg = udp_->receiveDatagram();
        pending_ = dg.data();
        remoteHostIP_ = QHostAddress(dg.senderAddress().toIPv4Address()).toString();
        emit DataArrival(int(pending_.size()));
        afterEvent();
    }
}

void Winsock::Connect(const QString& localIP)
{
    Close();
    Protocol = sckTCPProtocol;
    auto* s = new QTcpSocket(this);
    if (!localIP.isEmpty() && !s->bind(parseDottedDecimal(localIP), 0)) {
        const WinsockError err = toWinsockError(s->error(), s->errorString());
        delete s;
        throw err;
    }
    attachTcp(s);
    const QHostAddress addr = parseDottedDecimal(RemoteHost);
    if (!addr.isNull())
        s->connectToHost(addr, quint16(RemotePort));
    else
        s->connectToHost(RemoteHost, quint16(RemotePort));
}

void Winsock::attachTcp(QTcpSocket* s)
{
    tcp_ = s;
    tcp_->setParent(this);
    connect(tcp_, &QTcpSocket::connected, this, [this] {
        remoteHostIP_ = tcp_->peerAddress().toString();
        emit Connected();
        afterEvent();
    });
    connect(tcp_, &QTcpSocket::readyRead, this, [this] {
        pending_ += tcp_->readAll();
        emit DataArrival(int(pending_.size()));
        afterEvent();
    });
    connect(tcp_, &QTcpSocket::disconnected, this, [this] {
        emit Closed();
        afterEvent();
    });
    connect(tcp_, &QTcpSocket::bytesWritten, this, [this](qint64) {
        if (tcp_ && tcp_->bytesToWrite() == 0) {
            emit SendComplete();
            afterEvent();
        }
    });
    connect(tcp_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;  // reported as Closed
        const WinsockError err = toWinsockError(e, tcp_->errorString());
        emit Error(err.number, err.description);
        afterEvent();
    });
}

void Winsock::Listen(const QString& localIP)
{
    Close();
    Protocol = sckTCPProtocol;
    server_ = new QTcpServer(this);
    server_->setMaxPendingConnections(8);
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                : parseDottedDecimal(localIP);
    if (!server_->listen(addr, quint16(LocalPort))) {
        const WinsockError err = toWinsockError(server_->serverError(), server_->errorString());
        delete server_;
        server_ = nullptr;
        throw err;
    }
    connect(server_, &QTcpServer::newConnection, this, [this] {
        emit ConnectionRequest(1);
        afterEvent();
    });
}

void Winsock::Accept(qintptr)
{
    if (!server_)
        return;
    QTcpSocket* s = server_->nextPendingConnection();
    if (!s)
        return;
    // Further requests are refused while a connection is held.
    while (QTcpSocket* extra = server_->nextPendingConnection())
        extra->abort(), extra->deleteLater();
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
    dropTcp();
    attachTcp(s);
    remoteHostIP_ = s->peerAddress().toString();
    if (remoteHostIP_.startsWith(QLatin1String("::ffff:")))
        remoteHostIP_ = remoteHostIP_.mid(7);
    if (s->bytesAvailable() > 0) {
        pending_ += s->readAll();
        emit DataArrival(int(pending_.size()));
    }
}

void Winsock::SendData(const QByteArray& data)
{
    if (Protocol == sckUDPProtocol) {
        if (!udp_)
            throw WinsockError{10057, QStringLiteral("Socket is not connected")};
        const QHostAddress addr = parseDottedDecimal(RemoteHost);
        if (addr.isNull())
            throw WinsockError{11001, QStringLiteral("Host not found")};
        if (udp_->writeDatagram(data, addr, quint16(RemotePort)) != data.size()) {
            const WinsockError err = toWinsockError(udp_->error(), udp_->errorString());
            throw err;
        }
        return;
    }
    if (!tcp_ || tcp_->state() != QAbstractSocket::ConnectedState)
        throw WinsockError{10057, QStringLiteral("Socket is not connected")};
    if (tcp_->write(data) != data.size())
        throw toWinsockError(tcp_->error(), tcp_->errorString());
}

QByteArray Winsock::GetData()
{
    QByteArray out;
    out.swap(pending_);
    return out;
}

void Winsock::dropTcp()
{
    if (!tcp_)
        return;
    tcp_->disconnect(this);
    tcp_->abort();
    tcp_->deleteLater();
    tcp_ = nullptr;
}

void Winsock::Close()
{
    if (udp_) {
        udp_->disconnect(this);
        udp_->close();
        udp_->deleteLater();
        udp_ = nullptr;
    }
    if (server_) {
        server_->close();
        server_->deleteLater();
        server_ = nullptr;
    }
    dropTcp();
    pending_.clear();
}

}  // namespace platform
