/*
 * Checks whether text is a mail address and builds the form it is sent in. isAddress splits at the
 * last '@' and accepts a dot-atom or quoted local part with a hostname or bracketed domain.
 * wireAddress splits the same way and turns the domain into its ASCII (ACE) form through
 * asciiDomain. It then checks the result's length in UTF-8 bytes. needsUtf8 repeats wireAddress's
 * ASCII test alone.
 */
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

qsizetype quotedStringEnd(const QString& s, qsizetype open)
{
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        // A backslash skips the character after it, so an escaped quote does not close the string:
        // in "a\"b" the quotes sit at 0, 3 and 5, and 5 is returned.
        if (s[i] == QLatin1Char('\\'))
            ++i;
        else if (s[i] == QLatin1Char('"'))
            return i;
    }
    // Also reached when a trailing backslash escapes past the end.
    return -1;
}

namespace {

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
    // The closing quote must be the last character, so "a"b fails. Letters beyond ASCII pass the
    // loop below; only control characters are refused.
    if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || quotedStringEnd(s, 0) != s.size() - 1)
        return false;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool isDomain(const QString& s)
{
    // The literal's contents are not parsed as an IP address; only brackets, backslashes, spaces
    // and characters outside printable ASCII are refused.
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
    // The last '@' is used because a quoted local part may hold one, as in "a@b"@example.org. at
    // <= 0 refuses text with no '@' and an empty local part.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QString local = address.left(at);
    return (isDotAtom(local) || isQuotedLocalPart(local)) && isDomain(address.mid(at + 1));
}

QString wireAddress(const QString& address, bool utf8, QString* why, const QString& noUtf8)
{
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    const QString ace = asciiDomain(domain);
    QString out;
    // An ASCII local part with an ASCII domain form needs no SMTPUTF8. Otherwise the address goes
    // only with utf8, keeping the Unicode domain when it has no ASCII form.
    if (isAscii(local) && !ace.isEmpty())
        out = local + QLatin1Char('@') + ace;
    else if (utf8)
        out = local + QLatin1Char('@') + (ace.isEmpty() ? domain : ace);
    if (out.isEmpty()) {
        if (why)
            *why = QStringLiteral("not ASCII, and ") + noUtf8;
        return {};
    }
    // The limit counts octets, so "é" counts two.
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
    // True exactly when wireAddress's first branch would not apply.
    return !isAscii(address.left(at)) || asciiDomain(address.mid(at + 1)).isEmpty();
}

}  // namespace platform
