#pragma once
// The name the mail client gives in its greeting (EHLO): the computer's
// fully qualified domain name, or, for a computer without one, the address
// literal of the local address its connection to the server goes from
// ("[192.168.1.20]"), as servers that check the greeting expect; and the
// connections to try for it.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// One way to the server: the name the greeting gives on it and, for a
// server named by a host name, the libcurl resolve entries that hold the
// connection to the address the name was worked out for
// ("-host:port" and "host:port:address").
struct MailRoute {
    // The name, or empty when neither could be found (no greeting name is
    // then asked for).
    QString greeting;
    QList<QByteArray> pin;
};

// The ways to a server at host:port, in the order to try them, as a plain
// client tries every address of a name. A computer with a fully qualified
// name has one way, greeting with that name; libcurl then tries every
// address itself. Otherwise each address of the server is a way of its own,
// greeting with the local address a connection to it goes from. addresses,
// when given, are the server's addresses in place of the resolver's answer.
// It may ask the system's resolver (the computer's own name, the server's
// addresses), so it runs on a transfer's worker thread, never on the
// window's.
QList<MailRoute> mailRoutes(const QString& host, int port, const QStringList& addresses = {});

// True for a name with at least two labels of letters, digits and hyphens
// that is no address and no "localhost" name.
bool isFullyQualified(const QString& name);

// "[192.168.1.20]", "[IPv6:2001:db8::1]" (without a scope).
QString addressLiteral(const QHostAddress& address);

}  // namespace platform
