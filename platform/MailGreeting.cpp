#include "platform/MailGreeting.h"

#include <QStringList>
#include <QUrl>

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

// The local address a connection to the address goes from: a datagram
// socket connected there (nothing is sent) gets the address the system's
// routing chooses.
QHostAddress localAddressTowards(const sockaddr* to, socklen_t length)
{
    const int fd = ::socket(to->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return {};
    QHostAddress out;
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::connect(fd, to, length) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) == 0)
        out.setAddress(reinterpret_cast<const sockaddr*>(&local));
    ::close(fd);
    return out;
}

QString resolveEntry(const QHostAddress& address)
{
    const QString text = address.toString();
    return address.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + text + QLatin1Char(']') : text;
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

MailGreeting mailGreeting(const QString& hostText, int port)
{
    MailGreeting g;
    g.name = fullyQualifiedHostName();
    if (!g.name.isEmpty())
        return g;
    const QString host = hostText.trimmed();
    const bool numeric = !QHostAddress(host).isNull();
    const QByteArray node = numeric ? host.toLatin1() : QUrl::toAce(host);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV | (numeric ? AI_NUMERICHOST : 0);
    addrinfo* found = nullptr;
    if (node.isEmpty() || ::getaddrinfo(node.constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return g;
    const addrinfo* chosen = nullptr;
    for (const addrinfo* a = found; a && !chosen; a = a->ai_next) {
        const QHostAddress local = localAddressTowards(a->ai_addr, a->ai_addrlen);
        if (!local.isNull()) {
            g.name = addressLiteral(local);
            chosen = a;
        }
    }
    if (chosen && !numeric) {
        // The chosen address first, then the others of its family.
        QStringList addresses{resolveEntry(QHostAddress(chosen->ai_addr))};
        for (const addrinfo* a = found; a; a = a->ai_next)
            if (a->ai_family == chosen->ai_family)
                addresses << resolveEntry(QHostAddress(a->ai_addr));
        addresses.removeDuplicates();
        g.pinnedAddresses = (host + QLatin1Char(':') + QString::number(port) + QLatin1Char(':')
                             + addresses.join(QLatin1Char(',')))
                                .toUtf8();
    }
    ::freeaddrinfo(found);
    return g;
}

}  // namespace platform
