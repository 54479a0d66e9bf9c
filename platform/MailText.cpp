#include "platform/MailText.h"

#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace platform {

bool isAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

namespace {

// Text a header carries as it stands: printable ASCII in words that fit a
// folded line.
bool plainHeaderText(const QString& text)
{
    qsizetype word = 0;
    for (const QChar c : text) {
        word = c == QLatin1Char(' ') ? 0 : word + 1;
        if (word > 75)
            return false;
    }
    return isAscii(text);
}

// A display name as a header allows it: bare when it holds no special
// character, else quoted (or encoded when it is not plain text).
QByteArray displayName(const QString& name)
{
    if (!plainHeaderText(name))
        return headerText(name);
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    bool plain = true;
    for (const QChar c : name)
        plain = plain && !specials.contains(c);
    if (plain)
        return name.toLatin1();
    QString quoted = name;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + quoted.toLatin1() + '"';
}

// A name the Message-ID may end in: letters, digits, dots and hyphens.
bool isDomainText(const QString& s)
{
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

// A display name typed in quotes, without them and their escapes.
QString unquoted(const QString& name)
{
    if (name.size() < 2 || !name.startsWith(QLatin1Char('"')) || !name.endsWith(QLatin1Char('"')))
        return name;
    QString out;
    const QString inner = name.mid(1, name.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == QLatin1Char('\\') && i + 1 < inner.size())
            ++i;
        out += inner[i];
    }
    return out;
}

QStringList optionalList(const QString& text, const QString& delimiter)
{
    if (text.trimmed() == QLatin1String("null"))
        return {};
    return splitMailList(text, delimiter);
}

}  // namespace

MailHost parseMailHost(const QString& text)
{
    MailHost out;
    const QString t = oneLine(text).trimmed();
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
    const QStringList parts = delimiter.isEmpty() ? QStringList{text} : text.split(delimiter);
    for (const QString& part : parts) {
        const QString entry = oneLine(part).trimmed();
        if (!entry.isEmpty())
            out << entry;
    }
    return out;
}

QString envelopeAddress(const QString& entry)
{
    const int open = entry.lastIndexOf(QLatin1Char('<'));
    const int close = entry.lastIndexOf(QLatin1Char('>'));
    if (open >= 0 && close > open)
        return entry.mid(open + 1, close - open - 1).trimmed();
    return entry.trimmed();
}

QByteArray headerText(const QString& text)
{
    if (plainHeaderText(text))
        return text.toLatin1();
    // Encoded words of at most 42 bytes of text each (56 in base64, 68 in
    // all: one fits a line after "Subject: "), split between characters,
    // never inside one.
    QByteArray out;
    QByteArray chunk;
    for (int i = 0; i < text.size(); ++i) {
        int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + ch.size() > 42) {
            out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += ch;
    }
    if (!chunk.isEmpty())
        out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return out;
}

QByteArray foldHeader(const QByteArray& line)
{
    constexpr qsizetype kLine = 78;
    // Never right after the header's name: its value starts on its line.
    const qsizetype colon = line.indexOf(':');
    QByteArray out;
    qsizetype start = 0;
    while (line.size() - start > kLine) {
        qsizetype afterComma = -1, blank = -1, beyond = -1;
        for (qsizetype i = std::max(start + 1, colon + 2); i < line.size() && beyond < 0; ++i) {
            if (line[i] != ' ')
                continue;
            if (i - start > kLine)
                beyond = i;
            else if (line[i - 1] == ',')
                afterComma = i;
            else
                blank = i;
        }
        const qsizetype fold = afterComma > 0 ? afterComma : blank > 0 ? blank : beyond;
        if (fold < 0)
            break;  // one word to the end: nothing to fold at
        out += line.mid(start, fold - start) + "\r\n";
        start = fold;
    }
    return out + line.mid(start);
}

QString asciiAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return address;
    const QString domain = address.mid(at + 1);
    if (isAscii(domain))
        return address;
    const QByteArray ace = QUrl::toAce(domain);
    return ace.isEmpty() ? address : address.left(at + 1) + QString::fromLatin1(ace);
}

QByteArray headerAddress(const QString& entry)
{
    if (plainHeaderText(entry))
        return entry.toLatin1();
    const qsizetype open = entry.lastIndexOf(QLatin1Char('<'));
    const qsizetype close = entry.lastIndexOf(QLatin1Char('>'));
    if (open < 0 || close < open)
        return asciiAddress(entry.trimmed()).toUtf8();
    const QString name = unquoted(entry.left(open).trimmed());
    const QByteArray address = '<' + asciiAddress(entry.mid(open + 1, close - open - 1).trimmed()).toUtf8() + '>';
    return name.isEmpty() ? address : displayName(name) + ' ' + address;
}

QByteArray newMessageId(const QString& fromAddress, const QString& hostName)
{
    const QString from = asciiAddress(envelopeAddress(oneLine(fromAddress)));
    const qsizetype at = from.lastIndexOf(QLatin1Char('@'));
    QString domain = at < 0 ? QString() : from.mid(at + 1);
    if (!isDomainText(domain))
        domain = isDomainText(hostName) ? hostName : QStringLiteral("localhost");
    return '<' + QUuid::createUuid().toByteArray(QUuid::Id128) + '@' + domain.toLatin1() + '>';
}

MailMessage buildMailMessage(const MailFields& f)
{
    MailMessage m;
    const QString from = asciiAddress(envelopeAddress(oneLine(f.fromAddress)));
    m.mailFrom = '<' + from.toUtf8() + '>';

    // An address longer than any server takes is left out, and said so.
    auto usable = [&m](const QStringList& entries) {
        QStringList out;
        for (const QString& entry : entries) {
            const QString address = asciiAddress(envelopeAddress(entry));
            if (address.size() <= kMaxAddressLength)
                out << entry;
            else
                m.unusable << address + QStringLiteral(": longer than %1 characters").arg(kMaxAddressLength);
        }
        return out;
    };
    const QStringList to = usable(splitMailList(f.recipients, f.delimiter));
    const QStringList cc = usable(optionalList(f.cc, f.delimiter));
    const QStringList bcc = usable(optionalList(f.bcc, f.delimiter));
    for (const QStringList* list : {&to, &cc, &bcc})
        for (const QString& entry : *list)
            m.envelope << '<' + asciiAddress(envelopeAddress(entry)).toUtf8() + '>';

    const QString name = oneLine(f.fromName).trimmed();
    m.headers << "From: " + (name.isEmpty() ? QByteArray() : displayName(name) + ' ') + '<' + from.toUtf8() + '>';
    auto addressList = [](const QStringList& entries) {
        QList<QByteArray> out;
        for (const QString& entry : entries)
            out << headerAddress(entry);
        return out.join(", ");
    };
    if (!to.isEmpty())
        m.headers << "To: " + addressList(to);
    if (!cc.isEmpty())
        m.headers << "Cc: " + addressList(cc);
    m.headers << "Subject: " + headerText(oneLine(f.subject));
    for (QByteArray& h : m.headers)
        h = foldHeader(h);

    QString body = f.body;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m.body = body.toUtf8();

    m.attachmentPaths = splitMailList(f.attachments, f.delimiter);
    return m;
}

}  // namespace platform
