#pragma once
// A mail as the SMTP component makes it from its properties: the server,
// then the lists read once into mailboxes (platform/MailList.h), from
// which the envelope and the headers are both written
// (platform/MailHeader.h). Pure functions, so the rules can be checked
// without a server.
#include "platform/MailList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// "host" or "host:port" (port 25 when none is given). ok is false for a port
// that is not a number from 1 to 65535.
struct MailHost {
    QString host;
    int port = 25;
    bool ok = false;
};
MailHost parseMailHost(const QString& text);

// The entries of a list separated by delimiter, each trimmed, with carriage
// returns and line feeds removed; empty entries are dropped.
QStringList splitMailList(const QString& text, const QString& delimiter);

// The text with every carriage return and line feed removed, so it stays on
// its one header line.
QString oneLine(const QString& text);

// A new Message-ID, "<unique@domain>": the domain of the sender's address,
// else hostName (else "localhost"). Unique for every call.
QByteArray newMessageId(const QString& fromAddress, const QString& hostName);

// What the component's properties give (the texts as the program set them).
struct MailFields {
    QString fromAddress;
    QString fromName;
    QString recipients;
    QString cc;   // "null" (after trimming) means none
    QString bcc;  // the same
    QString subject;
    QString body;
    QString attachments;
    QString delimiter = QStringLiteral(";");
};

// The fields read: the sender and every list as mailboxes, and what of them
// could not be read.
struct MailReading {
    QString fromText;                 // the sender's address as typed (one line)
    std::optional<Mailbox> from;      // none: it is not an address
    QList<Mailbox> to, cc, bcc;
    QStringList unreadable;           // "text: why", of every list
    QStringList inNames;              // addresses typed in names, of every list
    QString subject;
    QString body;
    QStringList attachmentPaths;
};
MailReading readMail(const MailFields& fields);

// True when some address of the mail can go only where the server offers
// SMTPUTF8 (its local part, or a domain without an ASCII form, is not ASCII).
bool needsSmtpUtf8(const MailReading& reading);

// What the server said of SMTPUTF8: whether it could be asked (its answer
// to the greeting came) and whether it offers it; when it could not be
// asked, why not ("no answer in 45 s").
struct Utf8Answer {
    bool asked = false;
    bool offered = false;
    QString why;
};

// "the server could not be asked whether it offers SMTPUTF8 (why)".
QString utf8Unknown(const QString& why);

// The message as it goes to the server.
struct MailMessage {
    QByteArray mailFrom;               // "<address>"
    // Why the mail cannot go at all (the sender's address), else empty.
    QString senderProblem;
    QList<QByteArray> envelope;        // every recipient: to, cc, then bcc
    QList<QByteArray> headers;         // From, To, Cc, Subject (never Bcc), folded
    QByteArray body;                   // UTF-8 with CR LF line ends
    QStringList attachmentPaths;       // in the order given
    // What was typed as a recipient but left out of the mail, each
    // "text: why": text that is not an address, an address longer than any
    // server takes, one that is not ASCII where the server does not offer
    // SMTPUTF8 or could not be asked whether it does.
    QStringList unusable;
    // Addresses typed in a name, which do not get the mail (AddressList).
    QStringList inNames;
};
// The To and Cc headers name exactly the envelope's To and Cc recipients, in
// their order. Without SMTPUTF8 (not offered) every header is 7-bit; with it
// the addresses go as they are typed (RFC 6532).
MailMessage composeMail(const MailReading& reading, const Utf8Answer& utf8);
inline MailMessage composeMail(const MailReading& reading, bool utf8)
{
    return composeMail(reading, Utf8Answer{true, utf8, {}});
}
inline MailMessage buildMailMessage(const MailFields& fields, bool utf8 = false)
{
    return composeMail(readMail(fields), utf8);
}

}  // namespace platform
