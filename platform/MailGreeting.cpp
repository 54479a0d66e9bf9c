#include "platform/MailGreeting.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The computer's host name when it is fully qualified, else the canonical
// name the resolver gives for it (the hosts file first), when that is.
QString fullyQualifiedHostName()
{
    char buf[256] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return {};
    const QString host = QString::fromLocal8Bit(buf);
    if (isFullyQualified(host))
        return host;
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(buf, nullptr, &hints, &found) != 0)
        return {};
    const QString canonical =
        found && found->ai_canonname ? QString::fromLocal8Bit(found->ai_canonname) : QString();
    ::freeaddrinfo(found);
    return isFullyQualified(canonical) ? canonical : QString();
}

// An address of the server, as the resolver gives it.
struct Peer {
    QHostAddress address;
    sockaddr_storage socketAddress{};
    socklen_t length = 0;
};

// The addresses of node (a host name in its ASCII form, or an address), in
// the resolver's order, each once.
QList<Peer> lookUp(const QByteArray& node, int port, bool numeric)
{
    QList<Peer> peers;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (numeric ? AI_NUMERICHOST : 0);
    addrinfo* found = nullptr;
    if (node.isEmpty() || ::getaddrinfo(node.constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return peers;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        Peer p;
        p.address = QHostAddress(a->ai_addr);
        if (p.address.isNull() || a->ai_addrlen > sizeof p.socketAddress
            || std::any_of(peers.begin(), peers.end(), [&](const Peer& q) { return q.address == p.address; }))
            continue;
        std::memcpy(&p.socketAddress, a->ai_addr, a->ai_addrlen);
        p.length = a->ai_addrlen;
        peers << p;
    }
    ::freeaddrinfo(found);
    return peers;
}

// The local address a connection to the peer goes from: a datagram socket
// connected there (nothing is sent) gets the address the system's routing
// chooses.
QHostAddress localAddressTowards(const Peer& peer)
{
    const auto* to = reinterpret_cast<const sockaddr*>(&peer.socketAddress);
    const int fd = ::socket(to->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    QHostAddress out;
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::connect(fd, to, peer.length) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0)
        out.setAddress(reinterpret_cast<const sockaddr*>(&local));
    ::close(fd);
    return out;
}

// The resolve entries that send a connection to host:port to these
// addresses, in their order: the cache's earlier entry for the name goes
// first.
QList<QByteArray> pinned(const QString& host, int port, const QList<Peer>& peers)
{
    QStringList addresses;
    for (const Peer& p : peers) {
        const QString text = p.address.toString();
        addresses << (p.address.protocol() == QAbstractSocket::IPv6Protocol ? '[' + text + ']' : text);
    }
    const QString name = host + QLatin1Char(':') + QString::number(port);
    return {('-' + name).toUtf8(), (name + QLatin1Char(':') + addresses.join(QLatin1Char(','))).toUtf8()};
}

}  // namespace

bool isFullyQualified(const QString& text)
{
    QString name = text;
    if (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    if (name.size() > 253 || !QHostAddress(name).isNull())
        return false;
    const QStringList labels = name.split(QLatin1Char('.'));
    if (labels.size() < 2 || labels.first().startsWith(QLatin1String("localhost"), Qt::CaseInsensitive))
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(QLatin1Char('-'))
            || label.endsWith(QLatin1Char('-')))
            return false;
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-'))
                return false;
        }
    }
    bool numeric = false;
    labels.last().toInt(&numeric);
    return !numeric;
}

QString addressLiteral(const QHostAddress& address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        return QLatin1Char('[') + QHostAddress(v4).toString() + QLatin1Char(']');
    QHostAddress plain = address;
    plain.setScopeId(QString());
    return QStringLiteral("[IPv6:") + plain.toString() + QLatin1Char(']');
}

QList<MailRoute> mailRoutes(const QString& hostText, int port, const QStringList& addresses)
{
    const QString host = hostText.trimmed();
    const bool numeric = !QHostAddress(host).isNull();
    QList<Peer> peers;
    if (!numeric)
        for (const QString& a : addresses)
            peers << lookUp(a.trimmed().toLatin1(), port, true);
    const QString name = fullyQualifiedHostName();
    if (!name.isEmpty())
        return {MailRoute{name, peers.isEmpty() ? QList<QByteArray>() : pinned(host, port, peers)}};
    if (peers.isEmpty())
        peers = lookUp(numeric ? host.toLatin1() : QUrl::toAce(host), port, numeric);
    QList<MailRoute> routes;
    for (const Peer& p : peers) {
        const QHostAddress local = localAddressTowards(p);
        if (!local.isNull())  // else no route leads there from this computer
            routes << MailRoute{addressLiteral(local), numeric ? QList<QByteArray>() : pinned(host, port, {p})};
    }
    if (routes.isEmpty())
        routes << MailRoute{};  // the transfer finds out why, and says so
    return routes;
}

}  // namespace platform
