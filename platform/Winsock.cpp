/*
 * Gives the program one socket with numbered errors and its own signals, built on Qt's UDP and TCP
 * classes. Bind, Connect and Listen each call Close first, so at most one of udp_, server_ and
 * tcp_ is set, except inside Accept, which trades the listening server for the accepted
 * connection. Each Qt signal is passed on as this class's own signal, followed by afterEvent().
 * Received bytes wait in pending_ until GetData takes them. A Qt object once in use is never
 * deleted directly: retire and Delivery put its deletion off until every delivery of its signals
 * has returned.
 */
#include "platform/Winsock.h"

#include "platform/EventPump.h"
#include "platform/NetInterfaces.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace platform {

namespace {

// Qt errors with no case of their own all become 10065, keeping Qt's error text.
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

}  // namespace

// Counts one delivery of a socket object's signal for as long as the handler
// runs, and retires the object at the end of the outermost delivery if it
// was closed meanwhile. The deferred delete is posted there, inside the
// object's own event, so Qt runs it only after that event has returned.
class Winsock::Delivery {
public:
    // A handler that waits for events inside its signal can get the same object's signal again, so
    // the count goes above one. For example, a readyRead that arrives while the first one's
    // handler waits gives 2; the inner delivery ends at 1 and returns early, and only the outer
    // one deletes the object.
    Delivery(Winsock& w, const QObject* s) : w_(w), s_(s) { ++w_.delivering_[s_]; }
    ~Delivery()
    {
        const auto it = w_.delivering_.find(s_);
        if (--it->second > 0)
            return;
        w_.delivering_.erase(it);
        // The erase finds the object only if retire() ran while it was being delivered.
        if (w_.retired_.erase(s_))
            const_cast<QObject*>(s_)->deleteLater();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    Winsock& w_;
    const QObject* s_;
};

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock()
{
    Close();
}

// The order of the checks matters: UDP first, then a listening server, then the TCP connection. A
// UDP socket counts as open only while it is bound.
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
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : parseDottedDecimal(localIP);
    if (!udp_->bind(addr, quint16(localPort), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        const WinsockError err = toWinsockError(udp_->error(), udp_->errorString());
        // Deleted at once: nothing is connected to it yet and none of its signals is being
        // delivered.
        delete udp_;
        udp_ = nullptr;
        throw err;
    }
    QUdpSocket* s = udp_;
    // The lambda captures s, not udp_, so it reads the socket it was connected for.
    connect(s, &QUdpSocket::readyRead, this, [this, s] { readDatagrams(s); });
}

void Winsock::readDatagrams(QUdpSocket* s)
{
    Delivery d(*this, s);
    // A DataArrival handler may Close or Bind again. udp_ then no longer equals s and the loop
    // stops, while s itself lives until d returns.
    while (udp_ == s && s->hasPendingDatagrams()) {
        const QNetworkDatagram dg = s->receiveDatagram();
        // Each datagram replaces pending_, so with UDP GetData returns only the last one.
        pending_ = dg.data();
        // toIPv4Address turns an IPv4-mapped sender into dotted form. A sender that is not IPv4
        // gives 0.0.0.0.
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
    // Port 0 lets the system choose the local port; only the address is fixed.
    if (!localIP.isEmpty() && !s->bind(parseDottedDecimal(localIP), 0)) {
        const WinsockError err = toWinsockError(s->error(), s->errorString());
        delete s;
        throw err;
    }
    attachTcp(s);
    const QHostAddress addr = parseDottedDecimal(RemoteHost);
    // A dotted address is connected to directly. Any other text goes through a host lookup first,
    // and State reports sckResolvingHost during it.
    if (!addr.isNull())
        s->connectToHost(addr, quint16(RemotePort));
    else
        s->connectToHost(RemoteHost, quint16(RemotePort));
}

void Winsock::attachTcp(QTcpSocket* s)
{
    tcp_ = s;
    tcp_->setParent(this);
    // Each handler works on the socket it was connected for: another may have
    // taken its place while an earlier handler served events.
    connect(s, &QTcpSocket::connected, this, [this, s] {
        Delivery d(*this, s);
        remoteHostIP_ = s->peerAddress().toString();
        emit Connected();
        afterEvent();
    });
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
        Delivery d(*this, s);
        pending_ += s->readAll();
        emit DataArrival(int(pending_.size()));
        afterEvent();
    });
    connect(s, &QTcpSocket::disconnected, this, [this, s] {
        Delivery d(*this, s);
        emit Closed();
        afterEvent();
    });
    connect(s, &QTcpSocket::bytesWritten, this, [this, s](qint64) {
        Delivery d(*this, s);
        // Several writes that go out together raise a single SendComplete once nothing is left to
        // write.
        if (s->bytesToWrite() == 0) {
            emit SendComplete();
            afterEvent();
        }
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;  // reported as Closed
        Delivery d(*this, s);
        const WinsockError err = toWinsockError(e, s->errorString());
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
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : parseDottedDecimal(localIP);
    if (!server_->listen(addr, quint16(LocalPort))) {
        const WinsockError err = toWinsockError(server_->serverError(), server_->errorString());
        delete server_;
        server_ = nullptr;
        throw err;
    }
    QTcpServer* server = server_;
    connect(server, &QTcpServer::newConnection, this, [this, server] {
        Delivery d(*this, server);
        // The request id is always 1: Accept takes the next pending connection whatever id it is
        // given.
        emit ConnectionRequest(1);
        afterEvent();
        // A request the handler did not take is dropped, its peer's wait runs
        // out. Left queued, untaken requests would fill the pending queue,
        // after which the server reports no further connection at all.
        if (server_ == server)
            while (QTcpSocket* untaken = server->nextPendingConnection())
                untaken->abort(), untaken->deleteLater();
    });
}

void Winsock::Accept(qintptr)
{
    if (!server_)
        return;
    // Called with no pending request, Accept does nothing and the server keeps listening.
    QTcpSocket* s = server_->nextPendingConnection();
    if (!s)
        return;
    // Further requests are refused while a connection is held.
    while (QTcpSocket* extra = server_->nextPendingConnection())
        extra->abort(), extra->deleteLater();
    s->setParent(this);
    // The caller is usually inside the server's newConnection delivery, so retire only marks the
    // server. It is deleted when that handler's Delivery ends, and server_ being null there skips
    // the dropping of untaken requests.
    retire(server_);
    server_ = nullptr;
    dropTcp();
    attachTcp(s);
    remoteHostIP_ = s->peerAddress().toString();
    if (remoteHostIP_.startsWith(QLatin1String("::ffff:")))
        remoteHostIP_ = remoteHostIP_.mid(7);
    // Data taken with the connection: reported without the pass of the
    // program's work that follows an event (the accepting handler's own
    // event has that pass).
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
        // UDP sends need RemoteHost as a numeric address, because names are not looked up here;
        // any other text throws 11001.
        const QHostAddress addr = parseDottedDecimal(RemoteHost);
        if (addr.isNull())
            throw WinsockError{11001, QStringLiteral("Host not found")};
        // A datagram written short, or not at all, throws with Qt's error.
        if (udp_->writeDatagram(data, addr, quint16(RemotePort)) != data.size())
            throw toWinsockError(udp_->error(), udp_->errorString());
        return;
    }
    if (!tcp_ || tcp_->state() != QAbstractSocket::ConnectedState)
        throw WinsockError{10057, QStringLiteral("Socket is not connected")};
    // A TCP write only queues the bytes. Failures that happen later on the wire arrive as Error
    // signals, and a full send as SendComplete.
    if (tcp_->write(data) != data.size())
        throw toWinsockError(tcp_->error(), tcp_->errorString());
}

QByteArray Winsock::GetData()
{
    QByteArray out;
    // The swap leaves pending_ empty, so each received byte is returned only once.
    out.swap(pending_);
    return out;
}

void Winsock::retire(QObject* s)
{
    // Disconnecting first keeps a closed object's later signals from reaching the handlers. close
    // and abort stop its network activity at once, even when deletion must wait.
    s->disconnect(this);
    if (auto* server = qobject_cast<QTcpServer*>(s))
        server->close();
    else if (auto* socket = qobject_cast<QAbstractSocket*>(s))
        socket->abort();
    if (delivering_.count(s))
        retired_.insert(s);  // deleted when its outermost delivery returns
    else
        s->deleteLater();
}

void Winsock::dropTcp()
{
    if (!tcp_)
        return;
    retire(tcp_);
    tcp_ = nullptr;
}

void Winsock::Close()
{
    if (udp_) {
        retire(udp_);
        udp_ = nullptr;
    }
    if (server_) {
        retire(server_);
        server_ = nullptr;
    }
    dropTcp();
    // Bytes left from the old socket are cleared, so they cannot be mistaken for data of the next
    // one.
    pending_.clear();
}

}  // namespace platform
