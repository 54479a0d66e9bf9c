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

bool startsAt(const QString& s, qsizetype i, const QString& text)
{
    return !text.isEmpty() && QStringView(s).mid(i).startsWith(text);
}

// The index of the quote that closes a quoted string opened at open (a
// backslash escapes the character after it), or -1.
qsizetype quotedStringEnd(const QString& s, qsizetype open)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\'))
            ++i;
        else if (s[i] == QLatin1Char('"'))
            return i;
    }
    return -1;
}

// Where a quoted text may begin: at the start, after a blank, a comma, the
// delimiter or an opening angle bracket.
bool wordStart(const QString& s, qsizetype i, const QString& delimiter)
{
    if (i == 0)
        return true;
    const QChar before = s[i - 1];
    return before.isSpace() || before == QLatin1Char(',') || before == QLatin1Char('<')
           || (!delimiter.isEmpty() && QStringView(s).left(i).endsWith(delimiter));
}

// The index of the quote that closes the one at open, or -1 when the quote
// at open is an ordinary character: a quote opens only where a word may
// begin, and a quoted text that reaches across a separator (the delimiter or
// a comma) holds nothing of an address ("<", ">" or "@"). So a stray quote
// never takes the recipients after it into a name ('Jo"hn <j@x.org>;
// "Bob" <b@x.org>' is two), while '"Smith; John" <j@x.org>' stays one.
qsizetype closingQuote(const QString& s, qsizetype open, const QString& delimiter)
{
    if (!wordStart(s, open, delimiter))
        return -1;
    const qsizetype close = quotedStringEnd(s, open);
    if (close < 0)
        return -1;
    bool separates = false, addressLike = false;
    for (qsizetype i = open + 1; i < close; ++i) {
        separates = separates || s[i] == QLatin1Char(',') || startsAt(s, i, delimiter);
        addressLike = addressLike || s[i] == QLatin1Char('<') || s[i] == QLatin1Char('>') || s[i] == QLatin1Char('@');
    }
    return separates && addressLike ? -1 : close;
}

// The index of the ">" that closes the angle bracket at open: the first one
// with no "<" and no delimiter before it (quoted text inside counts as
// quoted); -1 when there is none.
qsizetype closingBracket(const QString& s, qsizetype open, const QString& delimiter)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('"')) {
            const qsizetype close = closingQuote(s, i, delimiter);
            if (close > 0) {
                i = close;
                continue;
            }
        }
        if (s[i] == QLatin1Char('>'))
            return i;
        if (s[i] == QLatin1Char('<') || startsAt(s, i, delimiter))
            return -1;
    }
    return -1;
}

// The index of the first angle bracket that opens outside quotes, or -1.
qsizetype openingBracket(const QString& s, const QString& delimiter)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('"')) {
            const qsizetype close = closingQuote(s, i, delimiter);
            if (close > 0)
                i = close;
        } else if (s[i] == QLatin1Char('<')) {
            return i;
        }
    }
    return -1;
}

// True when s holds an angle bracket that is not closed (outside quotes and
// outside the brackets that are).
bool strayBracket(const QString& s, const QString& delimiter)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        qsizetype close = -1;
        if (s[i] == QLatin1Char('"')) {
            close = closingQuote(s, i, delimiter);
        } else if (s[i] == QLatin1Char('<')) {
            close = closingBracket(s, i, delimiter);
            if (close < 0)
                return true;
        }
        if (close > 0)
            i = close;
    }
    return false;
}

// True when s holds an "@" outside its quoted texts.
bool bareAt(const QString& s, const QString& delimiter)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('@'))
            return true;
        if (s[i] == QLatin1Char('"')) {
            const qsizetype close = closingQuote(s, i, delimiter);
            if (close > 0)
                i = close;
        }
    }
    return false;
}

// s cut at each separator that stands outside quotes and outside "<...>".
QStringList splitOutside(const QString& s, const QString& separator, const QString& delimiter)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        qsizetype skipTo = -1;
        if (c == QLatin1Char('"'))
            skipTo = closingQuote(s, i, delimiter);
        else if (c == QLatin1Char('<'))
            skipTo = closingBracket(s, i, delimiter);
        if (skipTo > 0) {
            i = skipTo;
        } else if (startsAt(s, i, separator)) {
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
QString phraseText(const QString& typed, const QString& delimiter)
{
    QString out;
    bool blank = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        const qsizetype close = c == QLatin1Char('"') ? closingQuote(typed, i, delimiter) : -1;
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
    if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || quotedStringEnd(s, 0) != s.size() - 1)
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

namespace {

// One mailbox of a list whose entries the delimiter separates: the name
// may hold an "@" only inside quotes, so an address is never read as a part
// of a name.
std::optional<Mailbox> readMailboxIn(const QString& text, const QString& delimiter)
{
    const QString t = text.trimmed();
    const qsizetype open = openingBracket(t, delimiter);
    if (open < 0) {
        if (isAddress(t))
            return Mailbox{QString(), t};
        return std::nullopt;
    }
    const qsizetype close = closingBracket(t, open, delimiter);
    if (close < 0 || !t.mid(close + 1).trimmed().isEmpty())
        return std::nullopt;
    const QString address = t.mid(open + 1, close - open - 1).trimmed();
    const QString name = t.left(open);
    if (!isAddress(address) || bareAt(name, delimiter))
        return std::nullopt;
    return Mailbox{phraseText(name, delimiter), address};
}

}  // namespace

std::optional<Mailbox> readMailbox(const QString& text)
{
    return readMailboxIn(text, QString());
}

AddressList readAddressList(const QString& text, const QString& delimiter)
{
    AddressList out;
    auto refuse = [&out](const QString& typed) {
        out.refused << typed.trimmed() + QStringLiteral(": cannot be read as an address");
    };
    // A line break ends an entry as the delimiter does.
    QString all = text;
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        for (const QString& entry : splitOutside(line, delimiter, delimiter)) {
            if (entry.trimmed().isEmpty())
                continue;
            // An angle bracket that does not close within its entry leaves
            // no telling where its address ends: the entry goes whole.
            if (strayBracket(entry, delimiter)) {
                refuse(entry);
                continue;
            }
            // Pieces without an address are the start of a name with commas
            // in it when a "Name <address>" follows (a run of commas kept);
            // a piece that holds an "@" is an address or refused, never a
            // part of a name.
            qsizetype pending = -1;  // where the name pieces waiting began
            qsizetype at = 0;        // where the piece begins
            for (const QString& piece : splitOutside(entry, QStringLiteral(","), delimiter)) {
                const qsizetype from = at;
                at += piece.size() + 1;
                if (piece.trimmed().isEmpty())
                    continue;
                if (openingBracket(piece, delimiter) >= 0) {
                    const QString joined = pending < 0 ? piece : entry.mid(pending, from + piece.size() - pending);
                    if (const std::optional<Mailbox> m = readMailboxIn(joined, delimiter))
                        out.mailboxes << *m;
                    else
                        refuse(joined);
                    pending = -1;
                } else if (piece.contains(QLatin1Char('@'))) {
                    if (pending >= 0)
                        refuse(entry.mid(pending, from - 1 - pending));
                    if (isAddress(piece.trimmed()))
                        out.mailboxes << Mailbox{QString(), piece.trimmed()};
                    else
                        refuse(piece);
                    pending = -1;
                } else if (pending < 0) {
                    pending = from;
                }
            }
            if (pending >= 0)
                refuse(entry.mid(pending));
        }
    }
    return out;
}

QString wireAddress(const QString& address, bool utf8, QString* why, const QString& noUtf8)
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
            *why = QStringLiteral("not ASCII, and ") + noUtf8;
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
