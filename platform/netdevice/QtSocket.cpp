/*
 * Implements the program's socket on Qt. At most one of a bound UDP socket, a listening TCP server
 * or a TCP connection is live at a time, because bind, connect and listen each start with close().
 * Qt signals reach lambdas connected to host_, which pass them to the program's SocketEvents, and
 * received bytes gather in pending_ until takeData empties it. Every handler holds a Delivery for
 * its socket object, and retire() works with Delivery to put off deleting a closed object until
 * its outermost delivery returns, so a handler may close or replace the socket from inside an
 * event.
 */
#include "platform/netdevice/QtSocket.h"

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace netdevice {

using platform::WinsockError;

namespace {
// The program's socket states (Winsock::StateValue).
enum { sckClosed = 0, sckOpen = 1, sckListening = 2, sckResolvingHost = 4, sckConnecting = 6, sckConnected = 7,
       sckClosing = 8 };
}  // namespace

QHostAddress parseDottedDecimal(const QString& text)
{
    // Only text of exactly four dot-separated parts, each a decimal from 0 to 255, is packed here;
    // anything else, such as three parts or an IPv6 address, falls through to QHostAddress's own
    // parsing at the end.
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
    // Qt's socket errors become the Winsock-style numbers the program reports, and the text passes
    // through unchanged; any Qt error not listed here, UnknownSocketError included, gets the
    // default number.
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

// Counts one delivery of a socket object's signal for as long as the handler
// runs, and retires the object at the end of the outermost delivery if it
// was closed meanwhile. The deferred delete is posted there, inside the
// object's own event, so Qt runs it only after that event has returned.
class QtSocket::Delivery {
public:
    // Nested deliveries for the same object raise its count, and only the destructor that brings
    // the count back to zero removes the entry and posts the delete, and only if retire() marked
    // the object in the meantime.
    Delivery(QtSocket& w, const QObject* s) : w_(w), s_(s) { ++w_.delivering_[s_]; }
    ~Delivery()
    {
        const auto it = w_.delivering_.find(s_);
        if (--it->second > 0)
            return;
        w_.delivering_.erase(it);
        if (w_.retired_.erase(s_))
            const_cast<QObject*>(s_)->deleteLater();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

private:
    QtSocket& w_;
    const QObject* s_;
};

// retire() disconnects every live object from host_, so none of the handlers that capture this can
// run once the socket is gone.
QtSocket::~QtSocket()
{
    close();
}

int QtSocket::state() const
{
    // A UDP socket that is not bound reports closed, and so do the TCP states not listed below,
    // such as unconnected or bound.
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

// Returns 0 when nothing is open; for a TCP connection it is the local port the system chose for
// it.
int QtSocket::localPortBound() const
{
    if (udp_)
        return udp_->localPort();
    if (server_)
        return server_->serverPort();
    if (tcp_)
        return tcp_->localPort();
    return 0;
}

WinsockError QtSocket::bind(int localPort, const QString& localIP)
{
    // Closing first means a failed bind leaves nothing open; ShareAddress lets other sockets bind
    // the same address and port.
    close();
    udp_ = new QUdpSocket(&host_);
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                : parseDottedDecimal(localIP);
    if (!udp_->bind(addr, quint16(localPort), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        const WinsockError err = toWinsockError(udp_->error(), udp_->errorString());
        delete udp_;
        udp_ = nullptr;
        return err;
    }
    QUdpSocket* s = udp_;
    // The lambda captures s, so it serves the socket it was connected for even after udp_ has been
    // replaced.
    QObject::connect(s, &QUdpSocket::readyRead, &host_, [this, s] { readDatagrams(s); });
    return {};
}

void QtSocket::readDatagrams(QUdpSocket* s)
{
    Delivery d(*this, s);
    // Each datagram replaces pending_ instead of being appended, so the program sees one datagram
    // per dataArrival; the loop stops as soon as a handler closes or rebinds, because udp_ no
    // longer equals s.
    while (udp_ == s && s->hasPendingDatagrams()) {
        const QNetworkDatagram dg = s->receiveDatagram();
        pending_ = dg.data();
        remoteHostIP_ = QHostAddress(dg.senderAddress().toIPv4Address()).toString();
        events_.dataArrival(int(pending_.size()));
    }
}

WinsockError QtSocket::connect(const QString& remoteHost, int remotePort, const QString& localIP)
{
    // Port 0 lets the system pick the local port; on a failed bind the socket is deleted at once,
    // since none of its signals is connected yet.
    close();
    auto* s = new QTcpSocket(&host_);
    if (!localIP.isEmpty() && !s->bind(parseDottedDecimal(localIP), 0)) {
        const WinsockError err = toWinsockError(s->error(), s->errorString());
        delete s;
        return err;
    }
    attachTcp(s);
    // Text that parses as an address connects directly; any other text goes through Qt's host
    // lookup, during which state() reports resolving.
    const QHostAddress addr = parseDottedDecimal(remoteHost);
    if (!addr.isNull())
        s->connectToHost(addr, quint16(remotePort));
    else
        s->connectToHost(remoteHost, quint16(remotePort));
    return {};
}

void QtSocket::attachTcp(QTcpSocket* s)
{
    tcp_ = s;
    // Sockets taken from the server arrive as its children; moving them to host_ keeps them alive
    // when the server is retired and deleted.
    tcp_->setParent(&host_);
    // Each handler works on the socket it was connected for: another may have
    // taken its place while an earlier handler served events.
    QObject::connect(s, &QTcpSocket::connected, &host_, [this, s] {
        Delivery d(*this, s);
        remoteHostIP_ = s->peerAddress().toString();
        events_.connected();
    });
    QObject::connect(s, &QTcpSocket::readyRead, &host_, [this, s] {
        Delivery d(*this, s);
        pending_ += s->readAll();
        events_.dataArrival(int(pending_.size()));
    });
    QObject::connect(s, &QTcpSocket::disconnected, &host_, [this, s] {
        Delivery d(*this, s);
        events_.closed();
    });
    QObject::connect(s, &QTcpSocket::bytesWritten, &host_, [this, s](qint64) {
        Delivery d(*this, s);
        // sendComplete fires only once Qt's write buffer has drained completely, not after each
        // partial write.
        if (s->bytesToWrite() == 0)
            events_.sendComplete();
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, &host_, [this, s](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;  // reported as Closed
        Delivery d(*this, s);
        const WinsockError err = toWinsockError(e, s->errorString());
        events_.error(err.number, err.description);
    });
}

WinsockError QtSocket::listen(int localPort, const QString& localIP)
{
    close();
    server_ = new QTcpServer(&host_);
    // The handler below empties Qt's pending queue of eight after every request, so the queue
    // never stays full.
    server_->setMaxPendingConnections(8);
    const QHostAddress addr = localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4)
                                                : parseDottedDecimal(localIP);
    if (!server_->listen(addr, quint16(localPort))) {
        const WinsockError err = toWinsockError(server_->serverError(), server_->errorString());
        delete server_;
        server_ = nullptr;
        return err;
    }
    QTcpServer* server = server_;
    QObject::connect(server, &QTcpServer::newConnection, &host_, [this, server] {
        Delivery d(*this, server);
        // The program takes a request by calling accept(), which retires this server; after that
        // server_ no longer equals server and the draining below is skipped.
        events_.connectionRequest(1);
        // A request the handler did not take is dropped, its peer's wait runs
        // out. Left queued, untaken requests would fill the pending queue,
        // after which the server reports no further connection at all.
        if (server_ == server)
            while (QTcpSocket* untaken = server->nextPendingConnection())
                untaken->abort(), untaken->deleteLater();
    });
    return {};
}

void QtSocket::accept()
{
    if (!server_)
        return;
    // Without a waiting request this does nothing, and the server goes on listening.
    QTcpSocket* s = server_->nextPendingConnection();
    if (!s)
        return;
    // Further requests are refused while a connection is held.
    while (QTcpSocket* extra = server_->nextPendingConnection())
        extra->abort(), extra->deleteLater();
    // The accepted socket must leave the server's ownership before retire() deletes the server
    // together with its children; any earlier connection is then dropped.
    s->setParent(&host_);
    retire(server_);
    server_ = nullptr;
    dropTcp();
    attachTcp(s);
    remoteHostIP_ = s->peerAddress().toString();
    if (remoteHostIP_.startsWith(QLatin1String("::ffff:")))
        remoteHostIP_ = remoteHostIP_.mid(7);
    // Bytes Qt buffered before the handlers were connected are taken here and reported once
    // through dataAtAccept.
    if (s->bytesAvailable() > 0) {
        pending_ += s->readAll();
        events_.dataAtAccept(int(pending_.size()));
    }
}

WinsockError QtSocket::sendData(bool udp, const QString& remoteHost, int remotePort, const QByteArray& data)
{
    // A UDP send needs a bound socket and a numeric address: a host name is not looked up and gets
    // the host-not-found error, and a datagram that is only partly written counts as a failure.
    if (udp) {
        if (!udp_)
            return {10057, QStringLiteral("Socket is not connected")};
        const QHostAddress addr = parseDottedDecimal(remoteHost);
        if (addr.isNull())
            return {11001, QStringLiteral("Host not found")};
        if (udp_->writeDatagram(data, addr, quint16(remotePort)) != data.size())
            return toWinsockError(udp_->error(), udp_->errorString());
        return {};
    }
    // Only a connected socket can send; write() only queues the data, and completion is reported
    // later by the bytesWritten handler.
    if (!tcp_ || tcp_->state() != QAbstractSocket::ConnectedState)
        return {10057, QStringLiteral("Socket is not connected")};
    if (tcp_->write(data) != data.size())
        return toWinsockError(tcp_->error(), tcp_->errorString());
    return {};
}

QByteArray QtSocket::takeData()
{
    // The swap hands the buffer over and leaves pending_ empty, so each byte is delivered only
    // once.
    QByteArray out;
    out.swap(pending_);
    return out;
}

void QtSocket::retire(QObject* s)
{
    // Disconnecting from host_ first stops every handler of this object, so nothing from it
    // reaches the program after it is closed; abort() drops a connection at once instead of
    // flushing it.
    s->disconnect(&host_);
    if (auto* server = qobject_cast<QTcpServer*>(s))
        server->close();
    else if (auto* socket = qobject_cast<QAbstractSocket*>(s))
        socket->abort();
    if (delivering_.count(s))
        retired_.insert(s);  // deleted when its outermost delivery returns
    else
        s->deleteLater();
}

void QtSocket::dropTcp()
{
    if (!tcp_)
        return;
    retire(tcp_);
    tcp_ = nullptr;
}

void QtSocket::close()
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
    // Unread data goes with the sockets, so takeData after close() returns an empty array.
    pending_.clear();
}

}  // namespace netdevice
