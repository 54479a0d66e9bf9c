#pragma once
// The address lists of a mail as people type them, read once into mailboxes:
// a display name and an address each. The envelope and the headers are both
// written from that one reading, so they always name the same recipients.
//
// A list's entries are separated by the delimiter (";") and by line breaks;
// an entry may hold several addresses separated by commas ("a@x.org, Bob
// <b@y.org>"), while a comma in the name of an entry with one address stays
// in the name ("Smith, John <js@example.org>" is one recipient, "Smith,
// John"; "Smith,, John" keeps both). Neither the delimiter nor a comma
// separates inside a quoted name or inside "<...>", but neither reaches
// across an entry: a quote opens only where a word begins and, to take in a
// separator, must hold nothing of an address ("<", ">", "@"), else it is an
// ordinary character of the name; a "<" closes at the first ">" with no "<"
// or entry end before it, else its entry is refused whole. A piece holding
// an "@" is read as an address or refused, never made part of a name. So
// every address typed either is read or is named among the refused.
// Text that cannot be read as an address is not guessed at: it is refused,
// with its text, so the program can say so.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct Mailbox {
    QString name;     // as a reader shows it: quotes and escapes gone; may be empty
    QString address;  // "local@domain" as typed
    bool operator==(const Mailbox&) const = default;
};

struct AddressList {
    QList<Mailbox> mailboxes;  // in the order typed
    QStringList refused;       // each "text: why it was left out"
};

// Printable ASCII only (no control character, nothing above 0x7e).
bool isAscii(const QString& s);

// The mailboxes of a list.
AddressList readAddressList(const QString& text, const QString& delimiter);

// One mailbox: "a@x.org", "<a@x.org>", "Name <a@x.org>", "\"Smith, John\"
// <a@x.org>"; none for text that is not exactly one.
std::optional<Mailbox> readMailbox(const QString& text);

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
