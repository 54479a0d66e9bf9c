#pragma once
// Mail addresses: what one is (RFC 5322, with the letters beyond ASCII of
// RFC 6532) and the form it goes on the wire in. Lists as people type them
// are read into mailboxes by platform/MailList.h.
#include <QString>

namespace platform {

struct Mailbox {
    QString name;     // as a reader shows it: quotes and escapes gone; may be empty
    QString address;  // "local@domain" as typed
    bool operator==(const Mailbox&) const = default;
};

// Printable ASCII only (no control character, nothing above 0x7e).
bool isAscii(const QString& s);

// The index of the quote that closes the quoted string opened by the quote
// at open (a backslash escapes the character after it), or -1.
qsizetype quotedStringEnd(const QString& s, qsizetype open);

// An address as RFC 5322 writes it (local-part "@" domain), its local part
// and domain allowed to hold letters that are not ASCII (RFC 6532).
bool isAddress(const QString& address);

// The longest address a server takes: the 256 octets of a path, less its
// angle brackets.
constexpr int kMaxAddressLength = 254;

// An address as it goes on the wire: its domain in its ASCII form
// ("xn--..."). Without SMTPUTF8 (utf8 false) an address that still is not
// ASCII (its local part, or a domain without an ASCII form) cannot go, and
// neither can one longer than kMaxAddressLength: the result is then empty
// and why says why ("not ASCII, and " + noUtf8 for the former).
QString wireAddress(const QString& address, bool utf8, QString* why = nullptr,
                    const QString& noUtf8 = QStringLiteral("the server does not offer SMTPUTF8"));

// True when the address can go only in a session with SMTPUTF8.
bool needsUtf8(const QString& address);

}  // namespace platform
