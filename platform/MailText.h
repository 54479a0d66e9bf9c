#pragma once
// The texts of a mail as the SMTP component builds it from its properties:
// the server, the address lists, the headers and the envelope. Pure
// functions, so the rules can be checked without a server.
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

// Printable ASCII only (no control character, nothing above 0x7e).
bool isAscii(const QString& s);

// The address the envelope names for a list entry: the part inside "<...>"
// when the entry has one ("Joe <joe@example.org>"), else the entry.
QString envelopeAddress(const QString& entry);

// A header value: as it is when it is plain ASCII and every word of it fits
// a folded line, else as one or more encoded words (UTF-8, base64) of at
// most 75 characters each.
QByteArray headerText(const QString& text);

// A header line as it goes on the wire: folded (a CR LF before a blank) so
// that no line is longer than 78 characters where a fold can be made. Folds
// come after a comma first (between the entries of an address list), else at
// a blank between words; a word (an encoded word, an address) stays whole.
QByteArray foldHeader(const QByteArray& line);

// The longest address the envelope takes: the 256 characters of a path,
// less its angle brackets.
constexpr int kMaxAddressLength = 254;

// An address as it can go out in 7 bits: a domain that is not ASCII in its
// ASCII form ("xn--..."); the part before the "@" as it is.
QString asciiAddress(const QString& address);

// A list entry as it goes into the To or Cc header: an ASCII entry as it
// stands; otherwise its display name ("M\u00e9t\u00e9o <a@x.org>", the name
// quoted or not) as encoded words and the address in its ASCII form.
QByteArray headerAddress(const QString& entry);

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

// The message as it goes to the server.
struct MailMessage {
    QByteArray mailFrom;               // "<address>"
    QList<QByteArray> envelope;        // every recipient: to, cc, then bcc
    QList<QByteArray> headers;         // From, To, Cc, Subject (never Bcc), all 7-bit and folded
    QByteArray body;                   // UTF-8 with CR LF line ends
    QStringList attachmentPaths;       // in the order given
    // Recipients left out of the mail, as "address: reason": an address
    // longer than any server takes.
    QStringList unusable;
};
MailMessage buildMailMessage(const MailFields& fields);

}  // namespace platform
