#pragma once
// The name the mail client gives in its greeting (EHLO): the computer's
// fully qualified domain name, or, for a computer without one, the address
// literal of the local address its connection to the server goes from
// ("[192.168.1.20]"), as servers that check the greeting expect.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace platform {

struct MailGreeting {
    // The name, or empty when neither could be found (no greeting name is
    // then asked for).
    QString name;
    // For an address literal of a server named by a host name: the server's
    // addresses the literal was worked out for, as a libcurl resolve entry
    // ("host:port:address,..."), so the connection goes where the literal
    // says it comes from. Empty otherwise.
    QByteArray pinnedAddresses;
};

// Works the greeting out for a connection to host:port. It may ask the
// system's resolver (the computer's own name, the server's addresses), so it
// runs on a transfer's worker thread, never on the window's.
MailGreeting mailGreeting(const QString& host, int port);

// True for a name with at least two labels of letters, digits and hyphens
// that is no address and no "localhost" name.
bool isFullyQualified(const QString& name);

// "[192.168.1.20]", "[IPv6:2001:db8::1]" (without a scope).
QString addressLiteral(const QHostAddress& address);

}  // namespace platform
