#pragma once
// A seeded generator of what people type into a mail's fields: names,
// addresses and lists as a person types them (names bare or quoted, folded
// lines, entries and commas), lists as a settings file written by hand or
// pasted from a mail client may hold them (stray quotes and brackets beside
// whole pieces, names holding an "@", parentheses or single quotes, two
// recipients without a separator), subjects and attachment names.
#include "platform/MailAddress.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <random>

class MailGenerator {
public:
    explicit MailGenerator(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <typename T>
    const T& pick(const QList<T>& from) { return from[below(int(from.size()))]; }

    QString name()
    {
        static const QList<QString> plain{"Ann", "Bob Smith", "Weather Station 7", "O'Neil", "x-y_z"};
        static const QList<QString> specials{"Smith, John", "Re: Jo", ":( a", "a;:b", "Jo \"Bo\" Smith",
                                             "back\\slash", "J. Smith (home)", "Last2, First", "a  b"};
        // Names as mail clients and directories paste them: an "@" in them,
        // parentheses, single quotes, a comma or ";" with an "@", "<" or ">".
        static const QList<QString> pasted{"j@example.org", "'j@example.org'", "Bob (bob@home)", "@bob",
                                           "Bob @ Home", "Smith, John (john@work.com)", "Smith, John <js>",
                                           "john@work, home", "Smith; John (john@work.com)", "O'Neil (Home)"};
        static const QList<QString> wide{QStringLiteral("M\u00e9t\u00e9o Station"), QStringLiteral("\u6c34\u6e29 \u89b3\u6e2c"),
                                         QStringLiteral("J\u00fcrgen, M\u00fcller"), QStringLiteral("Rain \U0001F327"),
                                         QStringLiteral("\u0417\u0438\u043c\u0430 \u0438 \u043b\u0435\u0442\u043e")};
        static const QList<QString> lookalike{"=?UTF-8?B?SGk=?=", "Hi =?iso-8859-1?q?x?= there"};
        switch (below(7)) {
        case 0: return {};
        case 1: return pick(plain);
        case 2: return pick(specials);
        case 3: return pick(wide);
        case 4: return pick(lookalike);
        case 5: return pick(pasted);
        default:  // blanks in a name that must be encoded count as one
            return pick(plain) + ' ' + pick(wide) + (below(2) ? QString(' ') + pick(specials).simplified() : QString());
        }
    }

    QString address()
    {
        static const QList<QString> locals{"a", "first.last", "wx+alerts", "o'neil", "station_7",
                                           QString(40, 'l'), "\"first last\"", "\"a;b,c\""};
        static const QList<QString> domains{"example.org", "mail.example.co.uk", QStringLiteral("b\u00fccher.example"),
                                            QStringLiteral("\u4f8b\u3048.\u30c6\u30b9\u30c8"), "localhost"};
        if (below(4) == 0)
            return longAddress(60 + below(254 - 60 + 1));
        QString local = pick(locals);
        if (local.endsWith('"'))
            local.insert(local.size() - 1, QString::number(below(1000)));
        else
            local += QString::number(below(1000));
        return local + '@' + pick(domains);
    }

    // An address of exactly length characters: a local part of up to 64,
    // the domain of labels of up to 63.
    QString longAddress(int length, const QString& tag = {})
    {
        const int local = std::min(64, length / 3);
        QString domain = "example.org";
        int rest = length - local - 1 - int(domain.size());
        while (rest > 0) {
            const int label = std::min(63, rest - 1);
            domain = (label > 0 ? QString(label, QChar('a' + below(26))) + '.' : QString('.')) + domain;
            rest -= label + 1;
        }
        if (domain.startsWith('.'))  // one character short of a label: the local part takes it
            return tag + QString(local + 1 - int(tag.size()), 'l') + '@' + domain.mid(1);
        return tag + QString(local - int(tag.size()), 'l') + '@' + domain;
    }

    // A mailbox as a person types it: the name bare or quoted where either
    // reads the same, the address in angle brackets or bare; no name also
    // as an empty quoted one or blanks. Between the name and the address at
    // times a folded line.
    QString typed(const platform::Mailbox& m)
    {
        if (m.name.isEmpty()) {
            switch (below(5)) {
            case 0: return m.address;
            case 1: return '<' + m.address + '>';
            case 2: return "\"\" <" + m.address + '>';
            case 3: return "\t<" + m.address + ">\t";
            default: return " \t " + m.address;
            }
        }
        const bool mustQuote = m.name.contains(QLatin1Char(';')) || m.name.contains(QLatin1Char('"'))
                               || m.name.contains(QLatin1String("  ")) || m.name.contains(QLatin1Char('\\'))
                               || m.name.contains(QLatin1Char('<'))
                               || (m.name.contains(QLatin1Char(',')) && m.name.contains(QLatin1Char('@')));
        QString name = m.name;
        if (mustQuote || below(2))
            name = '"' + name.replace('\\', "\\\\").replace('"', "\\\"") + '"';
        static const QList<QString> gaps{" ", " ", " ", "\r\n ", "\n\t", "\r\n\t "};
        return name + pick(gaps) + '<' + m.address + '>';
    }

    // What separates entries: the delimiter with blanks, tabs or empty
    // entries around it, or a line break.
    QString entryBreak()
    {
        static const QList<QString> breaks{"; ", ";", " ;\t", "; ;;", ";\t;", "\r\n", "\n", "\r", ";\r\n"};
        return pick(breaks);
    }

    // out followed by separator and next; after a line break next starts
    // with no blank, which would continue the line (a folded line).
    static void append(QString& out, const QString& separator, QString next)
    {
        if (separator.endsWith('\n') || separator.endsWith('\r'))
            while (!next.isEmpty() && (next.front() == ' ' || next.front() == '\t'))
                next.remove(0, 1);
        out += separator + next;
    }

    // A list: entries separated as entryBreak() says, some holding several
    // mailboxes separated by commas (a run of them at times).
    QString list(const QList<platform::Mailbox>& boxes)
    {
        static const QList<QString> commas{", ", ",", ",, ", " ,\t,,", ",\t"};
        QString out;
        QString separator = below(3) == 0 ? entryBreak() : QString();
        for (const platform::Mailbox& box : boxes) {
            append(out, separator, typed(box));
            separator = below(3) == 0 ? pick(commas) : entryBreak();
        }
        return below(3) == 0 ? out + entryBreak() : out;
    }

    // An address typed, and whether it must get the mail: typed whole, in
    // an entry or comma piece whose text is otherwise whole too (a quote
    // that does not close is not: a quoted name after it may take it in).
    // The others get it or are named.
    struct Typed {
        QString address;
        bool whole = false;
    };

    // An entry as a settings file written by hand may hold it, with the
    // addresses it holds (each "<...>" and each local@domain word). tag()
    // makes each address unique, so that a refusal naming one names no other.
    QString handEntry(QList<Typed>& addresses)
    {
        const QString a = tagged(), b = tagged();
        const QString clean = typed(platform::Mailbox{name(), b});
        const auto some = [&](const QString& address) { addresses << Typed{address, false}; };
        const auto whole = [&](const QString& address) { addresses << Typed{address, true}; };
        switch (below(26)) {
        case 0: whole(a); return "Jo\"hn <" + a + '>';                              // a stray quote in a name
        case 1: some(a); return "\"C:\\\" <" + a + '>';                             // a quoted name ending in a backslash
        case 2: whole(a); return "Name\\ <" + a + '>';                               // a name ending in a backslash
        case 3: some(a); return a + '"';                                             // a stray quote after an address
        case 4: some(a); return "\"Jo <" + a + '>';                                  // a quote that never closes
        case 5: some(a); return '<' + a;                                             // a stray "<"
        case 6: some(a); return a + '>';                                             // a stray ">"
        case 7: some(a); return "Bo<b <" + a + '>';
        case 8: whole(a); return "Bo>b <" + a + '>';
        case 9: whole(b); return "x@, " + clean;                                     // an "@" before a comma
        case 10: some(a), whole(b); return a + " (Al), " + clean;
        case 11: some(a), some(b); return a + ' ' + clean;                           // an address before a blank
        case 12: some(a), some(b); return a + pick(QList<QString>{"\r", "\n", "\r\n"}) + clean;
        case 13: whole(a); return "Smith,, John <" + a + '>';                        // a run of commas in a name
        case 14: whole(a), whole(b); return a + ",,," + clean;
        case 15: {  // a quoted local part
            const QString quoted = '"' + a.left(a.indexOf('@')) + " a;b\"" + a.mid(a.indexOf('@'));
            whole(quoted);
            return quoted;
        }
        // A stray "<" or a forgotten ">" beside whole pieces.
        case 16: some(a), whole(b); return clean + ", " + a + " <";
        case 17: whole(a), some(b); return "Ann <" + a + ">, Carol <" + b;
        case 18: some(a), whole(b); return '<' + a + ", " + clean;
        // An "@" in a name outside quotes: its own address, a handle, an
        // address of its own (named).
        case 19: whole(a); return pick(QList<QString>{a, '\'' + a + '\'', "@bob", "Bob @ Home"}) + " <" + a + '>';
        case 20: {
            const QString other = QStringLiteral("u%1y@home").arg(++tags_);
            some(other), whole(a);
            return "Bob (" + other + ") <" + a + '>';
        }
        // A comma or ";" and an "@", "<" or ">" in a quoted name.
        case 21: whole(a); return '"' + pick(QList<QString>{"Smith, John (j@work.com)", "j@work, home", "Smith; Jo <js>",
                                                            "a@b, c <d>", "x; y >"}) + "\" <" + a + '>';
        // A folded line: a line break before a blank or a tab.
        case 22: whole(a); return pick(QList<QString>{"\"Smith, John\"", "Ann", "Bob (home)"})
                                  + pick(QList<QString>{"\r\n ", "\n\t", "\r\t"}) + '<' + a + '>';
        case 23: whole(a), whole(b); return a + ",\r\n " + clean;
        // Two mailboxes without a separator.
        case 24: whole(a), whole(b); return "\"Bob\\\" <" + a + "> \"Carol\" <" + b + '>';
        case 25: whole(a), whole(b); return "\"<" + a + "> Jo\"hn <" + b + '>';
        default: some(a); return "\t\"" + name().replace('"', "'") + "\\\" \t<" + a + '>';
        }
    }

    // A unique address: "u<n>x" opens its local part; at times a long one.
    QString tagged()
    {
        const QString tag = QStringLiteral("u%1x").arg(++tags_);
        if (below(3) == 0)
            return longAddress(60 + below(254 - 60 + 1), tag);
        return tag + QString::number(below(100)) + '@' + (below(2) ? "example.org" : "mail.example.co.uk");
    }

    // A list of clean and hand-made entries, with the addresses it holds.
    QString handList(QList<Typed>& addresses)
    {
        QString out;
        QString separator = below(4) == 0 ? entryBreak() : QString();
        for (int i = 0, n = below(6); i < n; ++i) {
            if (below(2)) {
                append(out, separator, handEntry(addresses));
            } else {
                const platform::Mailbox m{name(), tagged()};
                addresses << Typed{m.address, true};
                append(out, separator, typed(m));
            }
            separator = entryBreak();
        }
        return out;
    }

    QString subject()
    {
        static const QList<QString> words{"Weather", "Data", "12:00:00", "=?UTF-8?B?SGk=?=", QStringLiteral("M\u00e4rz"),
                                          QString(90, 'w'), QStringLiteral("\u96e8"), "a:b", "(x)", "\"q\""};
        QString s;
        const int n = 1 + below(14);
        for (int i = 0; i < n; ++i)
            s += pick(words) + QString(1 + (below(5) == 0), ' ');
        if (below(2))
            s.chop(1);  // else it ends in a blank
        return s;
    }

    QString fileName()
    {
        static const QList<QString> stems{"wxtext", "Vid Cap", "two  blanks", "=?UTF-8?B?SGk=?=", "say \"hi\"",
                                          QStringLiteral("M\u00e9t\u00e9o rapport"), QStringLiteral("\u89b3\u6e2c")};
        switch (below(4)) {
        case 0: {  // 255 bytes of UTF-8, the longest name a file can have here
            QString s;
            while (s.toUtf8().size() + 3 <= 251)
                s += below(2) ? QStringLiteral("\u00e9") : QStringLiteral("\u6c34");
            while (s.toUtf8().size() < 251)
                s += 'x';
            return s + ".txt";
        }
        case 1: return pick(stems) + ' ';
        default: return pick(stems) + ".txt";
        }
    }

private:
    std::mt19937 rng_;
    int tags_ = 0;
};
