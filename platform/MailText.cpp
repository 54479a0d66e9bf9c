/*
 * Turns the component's text fields into one reading (sender, To, Cc and Bcc mailboxes, what could
 * not be read, subject, body, attachment paths), then into the message a session sends. The order
 * is readMail, then needsSmtpUtf8 to decide whether the server must be asked about SMTPUTF8, then
 * composeMail with that answer, which writes the envelope and the headers from the same mailboxes.
 * The smaller helpers read the host field, drop line breaks, split lists and make a Message-ID.
 */
#include "platform/MailText.h"

#include "platform/MailHeader.h"

#include <QUuid>

namespace platform {

namespace {

// A name the Message-ID may end in: letters, digits, dots and hyphens.
bool isDomainText(const QString& s)
{
    // "x.org" passes; "", ".x" and "x." do not.
    if (s.isEmpty() || s.startsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '.'
                        || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

AddressList optionalList(const QString& text, const QString& delimiter)
{
    // Only "null" itself, blanks around it aside, means no list.
    if (text.trimmed() == QLatin1String("null"))
        return {};
    return readAddressList(text, delimiter);
}

}  // namespace

MailHost parseMailHost(const QString& text)
{
    MailHost out;
    const QString t = oneLine(text).trimmed();
    // "mail.x.org:587" has one colon: host "mail.x.org", port 587. "::1" has more than one and is
    // taken whole as the host; "x:" or "x:70000" is not usable.
    const int colon = t.lastIndexOf(QLatin1Char(':'));
    // One colon separates a port; more than one is an IPv6 address.
    if (colon >= 0 && t.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int port = t.mid(colon + 1).trimmed().toInt(&ok);
        out.host = t.left(colon).trimmed();
        out.port = port;
        out.ok = ok && port > 0 && port <= 65535 && !out.host.isEmpty();
        return out;
    }
    // No port was given, so the port keeps MailHost's own value.
    out.host = t;
    out.ok = !t.isEmpty();
    return out;
}

QString oneLine(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('\r'));
    out.remove(QLatin1Char('\n'));
    return out;
}

QStringList splitMailList(const QString& text, const QString& delimiter)
{
    QStringList out;
    // With an empty delimiter the whole text is one entry; entries left blank after line breaks
    // and spaces go are dropped, so "a;;b" gives two.
    const QStringList parts = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    for (const QString& part : parts) {
        const QString entry = oneLine(part).trimmed();
        if (!entry.isEmpty())
            out << entry;
    }
    return out;
}

QByteArray newMessageId(const QString& fromAddress, const QString& hostName)
{
    const std::optional<Mailbox> from = readMailbox(oneLine(fromAddress));
    const QString address = from ? wireAddress(from->address, false) : QString();
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    QString domain = at < 0 ? QString() : address.mid(at + 1);
    // The sender's domain is used when it is plain domain text; otherwise the computer's name,
    // otherwise "localhost".
    if (!isDomainText(domain))
        domain = isDomainText(hostName) ? hostName : QStringLiteral("localhost");
    return '<' + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + domain.toLatin1() + '>';
}

MailReading readMail(const MailFields& f)
{
    MailReading r;
    r.fromText = oneLine(f.fromAddress).trimmed();
    r.from = readMailbox(r.fromText);
    const QString name = oneLine(f.fromName).trimmed();
    // A blank FromName keeps whatever name the sender address itself held.
    if (r.from && !name.isEmpty())
        r.from->name = name;  // the component's sender name names the sender
    const AddressList to = readAddressList(f.recipients, f.delimiter);
    const AddressList cc = optionalList(f.cc, f.delimiter);
    const AddressList bcc = optionalList(f.bcc, f.delimiter);
    r.to = to.mailboxes;
    r.cc = cc.mailboxes;
    r.bcc = bcc.mailboxes;
    // What could not be read, To's first, then Cc's, then Bcc's.
    r.unreadable = to.refused + cc.refused + bcc.refused;
    r.inNames = to.inNames + cc.inNames + bcc.inNames;
    r.subject = oneLine(f.subject);
    r.body = f.body;
    r.attachmentPaths = splitMailList(f.attachments, f.delimiter);
    return r;
}

bool needsSmtpUtf8(const MailReading& r)
{
    if (r.from && needsUtf8(r.from->address))
        return true;
    for (const QList<Mailbox>* list : {&r.to, &r.cc, &r.bcc})
        for (const Mailbox& m : *list)
            if (needsUtf8(m.address))
                return true;
    return false;
}

QString utf8Unknown(const QString& why)
{
    return QStringLiteral("the server could not be asked whether it offers SMTPUTF8 (%1)").arg(why);
}

MailMessage composeMail(const MailReading& r, const Utf8Answer& answer)
{
    MailMessage m;
    m.unusable = r.unreadable;
    m.inNames = r.inNames;
    // Addresses go as UTF-8 only when the server was asked and offers it.
    const bool utf8 = answer.asked && answer.offered;
    // The address as it goes in this session; empty, with why, when it
    // cannot (for one that is not ASCII, why the server could not be asked
    // when it could not).
    const bool unknown = !answer.asked && !answer.why.isEmpty();
    const QString notAsked = unknown ? utf8Unknown(answer.why) : QString();
    // When the question could not be asked, its reason is passed on, so a refused address says
    // why.
    auto wire = [unknown, &notAsked, utf8](const QString& address, QString* why) {
        return unknown ? wireAddress(address, utf8, why, notAsked) : wireAddress(address, utf8, why);
    };
    // The mailboxes that can go in this session, each in the envelope.
    auto usable = [&m, &wire](const QList<Mailbox>& list) {
        QList<Mailbox> out;
        for (const Mailbox& box : list) {
            QString why;
            const QString address = wire(box.address, &why);
            if (address.isEmpty()) {
                m.unusable << box.address + QStringLiteral(": ") + why;
                continue;
            }
            // The envelope holds To, then Cc, then Bcc, each in angle brackets.
            m.envelope << '<' + address.toUtf8() + '>';
            out << box;
        }
        return out;
    };
    const QList<Mailbox> to = usable(r.to);
    const QList<Mailbox> cc = usable(r.cc);
    // Bcc goes only into the envelope: its result is dropped, so no header names it.
    usable(r.bcc);

    QString why;
    const QString from = r.from ? wire(r.from->address, &why) : QString();
    if (!r.from)
        m.senderProblem = QStringLiteral("The sender address \"%1\" cannot be read as an address").arg(r.fromText);
    else if (from.isEmpty())
        m.senderProblem = QStringLiteral("The sender address %1 cannot go: %2").arg(r.from->address, why);
    // Set even when the sender cannot go; the caller checks senderProblem first.
    m.mailFrom = '<' + from.toUtf8() + '>';
    if (r.from)
        m.headers << mailboxHeader("From", {*r.from}, utf8);
    if (!to.isEmpty())
        m.headers << mailboxHeader("To", to, utf8);
    if (!cc.isEmpty())
        m.headers << mailboxHeader("Cc", cc, utf8);
    // The Subject header is always written, even when empty.
    m.headers << textHeader("Subject", r.subject);

    QString body = r.body;
    // CR LF first so it does not become two ends: "a\r\nb\rc" gives "a\nb\nc", then "a\r\nb\r\nc".
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m.body = body.toUtf8();
    m.attachmentPaths = r.attachmentPaths;
    return m;
}

}  // namespace platform
