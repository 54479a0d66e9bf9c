#include "platform/MailAddress.h"

#include <QUrl>

namespace platform {

bool isAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    return true;
}

namespace {

// The index of the quote that closes the one at open, or -1: a quote never
// closed is an ordinary character, so one stray quote cannot swallow the
// rest of a list.
qsizetype closingQuote(const QString& s, qsizetype open)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\'))
            ++i;
        else if (s[i] == QLatin1Char('"'))
            return i;
    }
    return -1;
}

// The index of the first angle bracket that opens outside quotes, or -1.
qsizetype openingBracket(const QString& s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('"')) {
            const qsizetype close = closingQuote(s, i);
            if (close > 0)
                i = close;
        } else if (s[i] == QLatin1Char('<')) {
            return i;
        }
    }
    return -1;
}

// s cut at each separator that stands outside quotes and outside "<...>".
QStringList splitOutside(const QString& s, const QString& separator)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        qsizetype skipTo = -1;
        if (c == QLatin1Char('"'))
            skipTo = closingQuote(s, i);
        else if (c == QLatin1Char('<'))
            skipTo = s.indexOf(QLatin1Char('>'), i + 1);
        if (skipTo > 0) {
            i = skipTo;
        } else if (!separator.isEmpty() && QStringView(s).mid(i).startsWith(separator)) {
            out << s.mid(start, i - start);
            start = i + separator.size();
            i = start - 1;
        }
    }
    out << s.mid(start);
    return out;
}

// A display name as typed, as a reader shows it: quoted parts without their
// quotes and escapes, blanks between words made one.
QString phraseText(const QString& typed)
{
    QString out;
    bool blank = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        const qsizetype close = c == QLatin1Char('"') ? closingQuote(typed, i) : -1;
        if (close > 0) {
            if (blank && !out.isEmpty())
                out += QLatin1Char(' ');
            blank = false;
            for (qsizetype j = i + 1; j < close; ++j) {
                if (typed[j] == QLatin1Char('\\') && j + 1 < close)
                    ++j;
                out += typed[j];
            }
            i = close;
        } else if (c.isSpace()) {
            blank = true;
        } else {
            if (blank && !out.isEmpty())
                out += QLatin1Char(' ');
            blank = false;
            out += c;
        }
    }
    return out;
}

// atext of RFC 5322, and any letter beyond ASCII (RFC 6532).
bool isAtomChar(QChar c)
{
    static const QString specials = QStringLiteral("!#$%&'*+-/=?^_`{|}~");
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || specials.contains(c)
           || (u > 0x7f && !c.isSpace() && c.category() != QChar::Other_Control);
}

bool isDotAtom(const QString& s)
{
    if (s.isEmpty() || s.startsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char('.'))
        || s.contains(QLatin1String("..")))
        return false;
    for (const QChar c : s)
        if (c != QLatin1Char('.') && !isAtomChar(c))
            return false;
    return true;
}

bool isQuotedLocalPart(const QString& s)
{
    if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || closingQuote(s, 0) != s.size() - 1)
        return false;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool isDomain(const QString& s)
{
    if (s.startsWith(QLatin1Char('['))) {
        // A domain literal: "[192.0.2.1]", "[IPv6:2001:db8::1]".
        if (s.size() <= 2 || !s.endsWith(QLatin1Char(']')) || !isAscii(s))
            return false;
        for (const QChar c : s.mid(1, s.size() - 2))
            if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('\\') || c == QLatin1Char(' '))
                return false;
        return true;
    }
    if (s.isEmpty() || s.startsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char('.'))
        || s.contains(QLatin1String("..")))
        return false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-'
                        || u == '.' || u == '_' || (u > 0x7f && c.isLetterOrNumber());
        if (!ok)
            return false;
    }
    return true;
}

// The domain in its ASCII form, or empty when it has none.
QString asciiDomain(const QString& domain)
{
    if (isAscii(domain))
        return domain;
    return QString::fromLatin1(QUrl::toAce(domain));
}

}  // namespace

bool isAddress(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QString local = address.left(at);
    return (isDotAtom(local) || isQuotedLocalPart(local)) && isDomain(address.mid(at + 1));
}

std::optional<Mailbox> readMailbox(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype open = openingBracket(t);
    if (open < 0) {
        if (isAddress(t))
            return Mailbox{QString(), t};
        return std::nullopt;
    }
    const qsizetype close = t.indexOf(QLatin1Char('>'), open + 1);
    if (close < 0 || !t.mid(close + 1).trimmed().isEmpty())
        return std::nullopt;
    const QString address = t.mid(open + 1, close - open - 1).trimmed();
    if (!isAddress(address))
        return std::nullopt;
    return Mailbox{phraseText(t.left(open)), address};
}

AddressList readAddressList(const QString& text, const QString& delimiter)
{
    QString all = text;
    all.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    AddressList out;
    auto refuse = [&out](const QString& typed) {
        out.refused << typed.trimmed() + QStringLiteral(": cannot be read as an address");
    };
    for (const QString& entry : splitOutside(all, delimiter)) {
        // A piece without an address is the start of a name with a comma in
        // it when a "Name <address>" follows; anything else is refused.
        QString pending;
        for (const QString& piece : splitOutside(entry, QStringLiteral(","))) {
            if (piece.trimmed().isEmpty())
                continue;
            const QString joined = pending.isEmpty() ? piece : pending + QLatin1Char(',') + piece;
            if (openingBracket(joined) >= 0) {
                if (const std::optional<Mailbox> m = readMailbox(joined))
                    out.mailboxes << *m;
                else
                    refuse(joined);
                pending.clear();
            } else if (isAddress(piece.trimmed())) {
                if (!pending.isEmpty())
                    refuse(pending);
                out.mailboxes << Mailbox{QString(), piece.trimmed()};
                pending.clear();
            } else {
                pending = joined;
            }
        }
        if (!pending.isEmpty())
            refuse(pending);
    }
    return out;
}

QString wireAddress(const QString& address, bool utf8, QString* why)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    const QString ace = asciiDomain(domain);
    QString out;
    if (isAscii(local) && !ace.isEmpty())
        out = local + QLatin1Char('@') + ace;
    else if (utf8)
        out = local + QLatin1Char('@') + (ace.isEmpty() ? domain : ace);
    if (out.isEmpty()) {
        if (why)
            *why = QStringLiteral("not ASCII, and the server does not offer SMTPUTF8");
        return {};
    }
    if (out.toUtf8().size() > kMaxAddressLength) {
        if (why)
            *why = QStringLiteral("longer than %1 characters").arg(kMaxAddressLength);
        return {};
    }
    return out;
}

bool needsUtf8(const QString& address)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    return !isAscii(address.left(at)) || asciiDomain(address.mid(at + 1)).isEmpty();
}

}  // namespace platform
