#pragma once
// The address lists of a mail as people type them, read once into mailboxes:
// a display name and an address each. The envelope and the headers are both
// written from that one reading, so they always name the same recipients.
//
// A list's entries are separated by the delimiter (";") and by line breaks;
// a line break followed by a blank or a tab continues its line, as in a
// folded header. An entry may hold several addresses separated by commas
// ("a@x.org, Bob <b@y.org>"), while a comma in the name of an entry with one
// address stays in the name ("Smith, John <js@example.org>" is one
// recipient, "Smith, John"; "Smith,, John" keeps both).
//
// A name before "<address>" is the name of that address whatever it holds
// ("@", parentheses, single quotes: "Bob (bob@home) <b@x.org>"). A quoted
// string never holds an address in angle brackets; followed by the
// "<address>", it is its name whatever else it holds, separators included;
// otherwise, to reach across a separator, it must hold nothing of an
// address ("<", ">", "@"). Any other quote is an ordinary character, so a
// stray quote never takes the recipients after it into a name. A "<" that
// does not close before the next "<", delimiter or line end is stray, and
// costs its own comma piece only; an address in angle brackets is never a
// name's ('"Bob" <b@x.org> "Carol" <c@x.org>' is two recipients).
//
// So every address typed is read, or named: among the refused (a typed
// entry or piece that reaches no one, with its text), or, typed in a name,
// among the addresses in names. Text that cannot be read as an address is
// not guessed at.
#include "platform/MailAddress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

struct AddressList {
    QList<Mailbox> mailboxes;  // in the order typed
    // Each typed entry or comma piece that reaches no one, as "text: why":
    // one recipient left out each.
    QStringList refused;
    // Each address typed in a name (other than the name's own address),
    // which does not get the mail: "address: only in the name of <its
    // mailbox's address>". No recipient is left out for it: its mailbox
    // went.
    QStringList inNames;
};

// The mailboxes of a list.
AddressList readAddressList(const QString& text, const QString& delimiter);

// One mailbox: "a@x.org", "<a@x.org>", "Name <a@x.org>", "\"Smith, John\"
// <a@x.org>"; none for text that is not exactly one.
std::optional<Mailbox> readMailbox(const QString& text);

}  // namespace platform
