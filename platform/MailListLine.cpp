#include "platform/MailListLine.h"

#include "platform/MailAddress.h"

namespace platform {

ListLine::ListLine(const QString& text, const QString& delimiter) : s_(text), delimiter_(delimiter)
{
    for (qsizetype i = 0; i < s_.size(); ++i) {
        qsizetype end = -1;
        if (s_[i] == QLatin1Char('"'))
            end = quoteEnd(i);
        else if (s_[i] == QLatin1Char('<'))
            end = bracketEnd(i);
        if (end > 0) {
            ends_.insert(i, end);
            i = end;
        }
    }
}

bool ListLine::startsAt(qsizetype i, const QString& text) const
{
    return !text.isEmpty() && QStringView(s_).mid(i).startsWith(text);
}

// Where a quoted string may begin: at the start, after a blank, a comma,
// the delimiter or an opening angle bracket.
bool ListLine::wordStart(qsizetype i) const
{
    if (i == 0)
        return true;
    const QChar before = s_[i - 1];
    return before.isSpace() || before == QLatin1Char(',') || before == QLatin1Char('<')
           || (!delimiter_.isEmpty() && QStringView(s_).left(i).endsWith(delimiter_));
}

// The quote that closes the one at open, or -1 when the one at open is an
// ordinary character. A quoted string never holds an address in angle
// brackets ('"Bob\" <b@x.org> "Carol" <c@x.org>' is two recipients, and a
// stray quote takes no "<address>" along). Followed by "<", it is the name
// of that address whatever else it holds ('"Smith, John (john@work.com)"
// <j@x.org>'); otherwise, to take in a separator, it must hold nothing of an
// address ("<", ">", "@": '"Jo a@x.org, "Bob" <b@x.org>' is two as well).
qsizetype ListLine::quoteEnd(qsizetype open) const
{
    if (!wordStart(open))
        return -1;
    const qsizetype close = quotedStringEnd(s_, open);
    if (close < 0)
        return -1;
    bool separates = false, addressLike = false;
    qsizetype lastOpen = -1, atAfterOpen = -1;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = s_[i];
        separates = separates || c == QLatin1Char(',') || startsAt(i, delimiter_);
        if (c == QLatin1Char('<'))
            lastOpen = i;
        else if (c == QLatin1Char('@') && lastOpen >= 0)
            atAfterOpen = i;
        else if (c == QLatin1Char('>') && atAfterOpen > lastOpen)
            return -1;  // an address in angle brackets
        addressLike = addressLike || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('@');
    }
    qsizetype next = close + 1;
    while (next < s_.size() && s_[next].isSpace())
        ++next;
    const bool named = next < s_.size() && s_[next] == QLatin1Char('<');
    return named || !(separates && addressLike) ? close : -1;
}

// The ">" that closes the angle bracket at open: the first one with no "<"
// and no delimiter before it (a quoted string inside counts as quoted); -1
// when there is none.
qsizetype ListLine::bracketEnd(qsizetype open) const
{
    for (qsizetype i = open + 1; i < s_.size(); ++i) {
        if (s_[i] == QLatin1Char('"')) {
            const qsizetype close = quoteEnd(i);
            if (close > 0) {
                i = close;
                continue;
            }
        }
        if (s_[i] == QLatin1Char('>'))
            return i;
        if (s_[i] == QLatin1Char('<') || startsAt(i, delimiter_))
            return -1;
    }
    return -1;
}

QList<TextSpan> ListLine::split(TextSpan span, const QString& separator) const
{
    QList<TextSpan> out;
    qsizetype start = span.from;
    for (qsizetype i = span.from; i < span.to; ++i) {
        if (closes(i) > 0) {
            i = closes(i);
        } else if (startsAt(i, separator)) {
            out << TextSpan{start, i};
            start = i + separator.size();
            i = start - 1;
        }
    }
    out << TextSpan{start, span.to};
    return out;
}

ListLine::Brackets ListLine::brackets(TextSpan span) const
{
    Brackets out;
    for (qsizetype i = span.from; i < span.to; ++i) {
        const qsizetype close = closes(i);
        if (close > 0 && s_[i] == QLatin1Char('<'))
            out.open << i;
        else if (close < 0 && s_[i] == QLatin1Char('<'))
            out.stray = true;
        if (close > 0)
            i = close;
    }
    return out;
}

}  // namespace platform
