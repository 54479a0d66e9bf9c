#pragma once
// The computer's network interfaces and addresses, as the program asks about
// them (Qt Network).
#include <QString>

class QHostAddress;

namespace platform {

// Reads a dotted IPv4 address the way the program's users type it: each part
// is a decimal number ("192.168.01.1" is 192.168.1.1, not octal); any other
// text as Qt reads an address.
QHostAddress parseDottedDecimal(const QString& text);

// An IPv4 address typed as users type it, in its usual text; empty when it
// is not one.
QString ipv4Text(const QString& text);
// Both texts are addresses with the same IPv4 value.
bool sameIPv4(const QString& a, const QString& b);

// Some interface that is up has an IPv4 address.
bool ipv4InterfaceUp();
// The system's own reachability report: -1 none (no backend, or it does not
// know), 0 disconnected, 1 local, site or online.
int reachability();

}  // namespace platform
