#include "platform/MailText.h"

namespace platform {

namespace {

bool isAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

// A display name as a header allows it: bare when it holds no special
// character, else quoted (or encoded when it is not ASCII).
QByteArray displayName(const QString& name)
{
    if (!isAscii(name))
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
    if (isAscii(text))
        return text.toLatin1();
    // Encoded words of at most 45 bytes of text each (60 in base64), split
    // between characters, never inside one.
    QByteArray out;
    QByteArray chunk;
    for (int i = 0; i < text.size(); ++i) {
        int n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, n).toUtf8();
        i += n - 1;
        if (chunk.size() + ch.size() > 45) {
            out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
            chunk.clear();
        }
        chunk += ch;
    }
    if (!chunk.isEmpty())
        out += (out.isEmpty() ? "" : " ") + QByteArray("=?UTF-8?B?") + chunk.toBase64() + "?=";
    return out;
}

MailMessage buildMailMessage(const MailFields& f)
{
    MailMessage m;
    const QString from = envelopeAddress(oneLine(f.fromAddress));
    m.mailFrom = '<' + from.toUtf8() + '>';

    const QStringList to = splitMailList(f.recipients, f.delimiter);
    const QStringList cc = optionalList(f.cc, f.delimiter);
    const QStringList bcc = optionalList(f.bcc, f.delimiter);
    for (const QStringList* list : {&to, &cc, &bcc})
        for (const QString& entry : *list)
            m.envelope << '<' + envelopeAddress(entry).toUtf8() + '>';

    const QString name = oneLine(f.fromName).trimmed();
    m.headers << "From: " + (name.isEmpty() ? QByteArray() : displayName(name) + ' ') + '<' + from.toUtf8() + '>';
    if (!to.isEmpty())
        m.headers << "To: " + to.join(QLatin1String(", ")).toUtf8();
    if (!cc.isEmpty())
        m.headers << "Cc: " + cc.join(QLatin1String(", ")).toUtf8();
    m.headers << "Subject: " + headerText(oneLine(f.subject));

    QString body = f.body;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m.body = body.toUtf8();

    m.attachmentPaths = splitMailList(f.attachments, f.delimiter);
    return m;
}

}  // namespace platform
