#include "platform/MailList.h"

#include "platform/MailListLine.h"

#include <QRegularExpression>

namespace platform {

namespace {

// The list with its folded lines joined: a line break followed by a blank
// or a tab continues its line; every other one ends it ("\n").
QString unfolded(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out += c;
            continue;
        }
        const qsizetype next = c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')
                                   ? i + 2
                                   : i + 1;
        const bool continued = next < text.size() && (text[next] == QLatin1Char(' ') || text[next] == QLatin1Char('\t'));
        if (!continued)
            out += QLatin1Char('\n');
        i = next - 1;
    }
    return out;
}

// A display name as typed, as a reader shows it: quoted strings without
// their quotes and escapes, blanks between words made one.
QString phraseText(const ListLine& line, TextSpan name)
{
    const QString& s = line.text();
    QString out;
    bool blank = false;
    auto separate = [&] {
        if (blank && !out.isEmpty())
            out += QLatin1Char(' ');
        blank = false;
    };
    for (qsizetype i = name.from; i < name.to; ++i) {
        if (line.opensQuote(i)) {
            const qsizetype close = line.closes(i);
            separate();
            for (qsizetype j = i + 1; j < close; ++j) {
                if (s[j] == QLatin1Char('\\') && j + 1 < close)
                    ++j;
                out += s[j];
            }
            i = close;
        } else if (s[i].isSpace()) {
            blank = true;
        } else {
            separate();
            out += s[i];
        }
    }
    return out;
}

// The addresses typed in a name, other than the address the name goes
// with: its words, in quotes or not, alone or in parentheses or single
// quotes ("(bob@home)", "'j@x.org'").
QStringList addressesIn(const QString& name, const QString& address)
{
    static const QRegularExpression between(QStringLiteral("[\\s,;<>()]+"));
    QStringList out;
    for (QString word : name.split(between, Qt::SkipEmptyParts)) {
        while (!word.isEmpty() && (word.front() == QLatin1Char('"') || word.front() == QLatin1Char('\'')))
            word.remove(0, 1);
        while (!word.isEmpty() && (word.back() == QLatin1Char('"') || word.back() == QLatin1Char('\'')))
            word.chop(1);
        if (isAddress(word) && word.compare(address, Qt::CaseInsensitive) != 0)
            out << word;
    }
    return out;
}

// Reads the entries of one line into out.
class EntryReader {
public:
    EntryReader(const ListLine& line, AddressList& out) : line_(line), out_(out) {}

    // Pieces without an address are the start of a name with commas in it
    // when a "Name <address>" piece follows (a run of commas kept); a piece
    // that holds an "@" and no "<address>" is an address or refused, never
    // a part of a name; a piece with a stray "<" is refused, its pending
    // name with it.
    void read(TextSpan entry)
    {
        qsizetype pending = -1;  // where the name pieces waiting began
        qsizetype pendingEnd = -1;
        for (const TextSpan& piece : line_.split(entry, QStringLiteral(","))) {
            const QString text = line_.text(piece);
            if (text.trimmed().isEmpty())
                continue;
            const ListLine::Brackets brackets = line_.brackets(piece);
            const TextSpan whole{pending < 0 ? piece.from : pending, piece.to};
            if (brackets.stray || !brackets.open.isEmpty()) {
                if (brackets.stray || !mailboxes(whole, brackets.open))
                    refuse(whole);
                pending = -1;
            } else if (text.contains(QLatin1Char('@'))) {
                if (pending >= 0)
                    refuse({pending, pendingEnd});
                if (isAddress(text.trimmed()))
                    out_.mailboxes << Mailbox{QString(), text.trimmed()};
                else
                    refuse(piece);
                pending = -1;
            } else {
                if (pending < 0)
                    pending = piece.from;
                pendingEnd = piece.to;
            }
        }
        if (pending >= 0)
            refuse({pending, pendingEnd});
    }

private:
    // span as one "Name <address>" or several in a row ('"Bob" <b@x.org>
    // "Carol" <c@x.org>': an address in angle brackets is never a name's);
    // false, and nothing read, when an address is none or text follows the
    // last one.
    bool mailboxes(TextSpan span, const QList<qsizetype>& opens)
    {
        QList<Mailbox> found;
        QStringList inNames;
        qsizetype start = span.from;
        for (const qsizetype open : opens) {
            const qsizetype close = line_.closes(open);
            const QString address = line_.text({open + 1, close}).trimmed();
            if (!isAddress(address))
                return false;
            found << Mailbox{phraseText(line_, {start, open}), address};
            for (const QString& typed : addressesIn(line_.text({start, open}), address))
                inNames << typed + QStringLiteral(": only in the name of ") + address;
            start = close + 1;
        }
        if (!line_.text({start, span.to}).trimmed().isEmpty())
            return false;
        out_.mailboxes += found;
        out_.inNames += inNames;
        return true;
    }

    void refuse(TextSpan span)
    {
        out_.refused << line_.text(span).trimmed() + QStringLiteral(": cannot be read as an address");
    }

    const ListLine& line_;
    AddressList& out_;
};

}  // namespace

AddressList readAddressList(const QString& text, const QString& delimiter)
{
    AddressList out;
    for (const QString& typed : unfolded(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const ListLine line(typed, delimiter);
        EntryReader reader(line, out);
        for (const TextSpan& entry : line.split({0, typed.size()}, delimiter))
            if (!line.text(entry).trimmed().isEmpty())
                reader.read(entry);
    }
    return out;
}

std::optional<Mailbox> readMailbox(const QString& text)
{
    const AddressList list = readAddressList(text, QString());
    if (list.mailboxes.size() != 1 || !list.refused.isEmpty())
        return std::nullopt;
    return list.mailboxes.first();
}

}  // namespace platform
