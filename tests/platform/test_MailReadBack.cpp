// Mails as people type them, read back by a strict reader: a seeded
// generator of address lists, subjects and attachment names, each mail
// composed as the program sends it and read by Python's email package with
// policy.strict. The recipients come back with the names and addresses the
// envelope has, one per address typed; subjects and file names come back as
// typed; the lines keep the standard's limits and hold no 8-bit byte. Lists
// with what a settings file written by hand may hold (stray quotes and
// brackets, addresses in names, runs of commas, line breaks) keep the
// header block whole, and every address typed is in the envelope or among
// the refused, the envelope and the headers naming the same recipients.
#include "platform/MailMime.h"
#include "platform/MailText.h"

#include "support/WaitLimit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

using namespace platform;

namespace {

constexpr int kCases = 300;

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    template <typename T>
    const T& pick(const QList<T>& from) { return from[below(int(from.size()))]; }

    QString name()
    {
        static const QList<QString> plain{"Ann", "Bob Smith", "Weather Station 7", "O'Neil", "x-y_z"};
        static const QList<QString> specials{"Smith, John", "Re: Jo", ":( a", "a;:b", "Jo \"Bo\" Smith",
                                             "back\\slash", "J. Smith (home)", "Last2, First", "a  b"};
        static const QList<QString> wide{QStringLiteral("M\u00e9t\u00e9o Station"), QStringLiteral("\u6c34\u6e29 \u89b3\u6e2c"),
                                         QStringLiteral("J\u00fcrgen, M\u00fcller"), QStringLiteral("Rain \U0001F327"),
                                         QStringLiteral("\u0417\u0438\u043c\u0430 \u0438 \u043b\u0435\u0442\u043e")};
        static const QList<QString> lookalike{"=?UTF-8?B?SGk=?=", "Hi =?iso-8859-1?q?x?= there"};
        switch (below(6)) {
        case 0: return {};
        case 1: return pick(plain);
        case 2: return pick(specials);
        case 3: return pick(wide);
        case 4: return pick(lookalike);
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
    // as an empty quoted one or blanks.
    QString typed(const Mailbox& m)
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
                               || m.name.contains(QLatin1String("  ")) || m.name.contains(QLatin1Char('\\'));
        QString name = m.name;
        if (mustQuote || below(2))
            name = '"' + name.replace('\\', "\\\\").replace('"', "\\\"") + '"';
        return name + " <" + m.address + '>';
    }

    // What separates entries: the delimiter with blanks, tabs or empty
    // entries around it, or a line break.
    QString entryBreak()
    {
        static const QList<QString> breaks{"; ", ";", " ;\t", "; ;;", ";\t;", "\r\n", "\n", "\r", ";\r\n"};
        return pick(breaks);
    }

    // A list: entries separated as entryBreak() says, some holding several
    // mailboxes separated by commas (a run of them at times).
    QString list(const QList<Mailbox>& boxes)
    {
        static const QList<QString> commas{", ", ",", ",, ", " ,\t,,", ",\t"};
        QString out = below(3) == 0 ? entryBreak() : QString();
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            if (i > 0)
                out += below(3) == 0 ? pick(commas) : entryBreak();
            out += typed(boxes[i]);
        }
        return below(3) == 0 ? out + entryBreak() : out;
    }

    // An entry as a settings file written by hand may hold it, with the
    // addresses it holds (each "<...>" and each local@domain word). tag()
    // makes each address unique, so that a refusal naming one names no other.
    QString handEntry(QStringList& addresses)
    {
        const QString a = tagged(), b = tagged();
        const QString clean = typed(Mailbox{name(), b});
        switch (below(17)) {
        case 0: addresses << a; return "Jo\"hn <" + a + '>';                       // a stray quote in a name
        case 1: addresses << a; return "\"C:\\\" <" + a + '>';                     // a quoted name ending in a backslash
        case 2: addresses << a; return "Name\\ <" + a + '>';                        // a name ending in a backslash
        case 3: addresses << a; return a + '"';                                     // a stray quote after an address
        case 4: addresses << a; return "\"Jo <" + a + '>';                          // a quote that never closes
        case 5: addresses << a; return '<' + a;                                     // a stray "<"
        case 6: addresses << a; return a + '>';                                     // a stray ">"
        case 7: addresses << a; return "Bo<b <" + a + '>';
        case 8: addresses << a; return "Bo>b <" + a + '>';
        case 9: addresses << b; return "x@, " + clean;                              // an "@" before a comma
        case 10: addresses << a << b; return a + " (Al), " + clean;
        case 11: addresses << a << b; return a + ' ' + clean;                       // an address before a blank
        case 12: addresses << a << b; return a + pick(QList<QString>{"\r", "\n", "\r\n"}) + clean;
        case 13: addresses << a; return "Smith,, John <" + a + '>';                 // a run of commas in a name
        case 14: addresses << a << b; return a + ",,," + clean;
        case 15: {  // a quoted local part
            const QString quoted = '"' + a.left(a.indexOf('@')) + " a;b\"" + a.mid(a.indexOf('@'));
            addresses << quoted;
            return quoted;
        }
        default: addresses << a; return "\t\"" + name().replace('"', "'") + "\\\" \t<" + a + '>';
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
    QString handList(QStringList& addresses)
    {
        QString out = below(4) == 0 ? entryBreak() : QString();
        for (int i = 0, n = below(6); i < n; ++i) {
            if (i > 0)
                out += entryBreak();
            if (below(2)) {
                out += handEntry(addresses);
            } else {
                const Mailbox m{name(), tagged()};
                addresses << m.address;
                out += typed(m);
            }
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

struct Case {
    QList<Mailbox> to, cc;
    QString subject;
    QStringList files;
};

QJsonArray mailboxesJson(const QList<Mailbox>& boxes)
{
    QJsonArray out;
    for (const Mailbox& m : boxes)
        out << QJsonArray{m.name, wireAddress(m.address, false)};
    return out;
}

std::string json(const QJsonArray& a)
{
    return QJsonDocument(a).toJson(QJsonDocument::Compact).toStdString();
}

const char* const kReader = R"(
import email, email.policy, json, sys
out = []
for path in sys.argv[1:]:
    try:
        m = email.message_from_binary_file(open(path, 'rb'), policy=email.policy.strict)
        [str(v) for v in m.values()]
        def boxes(h):
            return [[a.display_name, a.addr_spec] for a in m[h].addresses] if m[h] is not None else []
        files = [p['content-disposition'].params.get('filename') for p in m.iter_attachments()]
        out.append({'to': boxes('to'), 'cc': boxes('cc'), 'subject': str(m['subject']), 'files': files,
                    'date': m['date'] is not None and m['date'].datetime is not None,
                    'mime': str(m['mime-version']), 'type': m.get_content_type()})
    except Exception as e:
        out.append({'error': '%s: %s' % (type(e).__name__, e)})
print(json.dumps(out))
)";

// The message as the sender puts it on the wire: the composed headers, the
// Date the send adds, the body and the attachments.
QByteArray wireMessage(const MailMessage& m, const QStringList& files)
{
    QList<QByteArray> headers = m.headers;
    headers << "Date: " + QDateTime(QDate(2026, 12, 17), QTime(12, 1, 5)).toString(Qt::RFC2822Date).toLatin1();
    QList<MailAttachment> attachments;
    for (const QString& file : files)
        attachments << MailAttachment{file, "text/plain", "report"};
    return composeMessage(headers, m.body, attachments);
}

// Every mail of paths as the strict reader takes it, in order.
QJsonArray readBack(const QStringList& paths)
{
    QProcess reader;
    reader.start(QStringLiteral(SYSTEM_PYTHON), QStringList{"-c", kReader} + paths);
    if (!reader.waitForFinished(HungMs) || reader.exitCode() != 0) {
        ADD_FAILURE() << reader.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

// The mails of paths read back: each one read without an error, with its
// subject, a Date and MIME-Version 1.0, then handed to check.
void expectReadBack(const QStringList& paths, const QStringList& subjects,
                    const std::function<void(int, const QJsonObject&)>& check)
{
    const QJsonArray results = readBack(paths);
    ASSERT_EQ(results.size(), paths.size());
    for (int n = 0; n < paths.size(); ++n) {
        SCOPED_TRACE(paths[n].toStdString());
        const QJsonObject r = results[n].toObject();
        ASSERT_FALSE(r.contains("error")) << r["error"].toString().toStdString();
        EXPECT_EQ(r["subject"].toString().toStdString(), subjects[n].toStdString());
        EXPECT_TRUE(r["date"].toBool());
        EXPECT_EQ(r["mime"].toString(), "1.0");
        check(n, r);
    }
}

QString store(const QTemporaryDir& dir, int n, const QByteArray& raw)
{
    const QString path = dir.filePath(QString::number(n) + ".eml");
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(raw);
    return path;
}

// The header block ends only at the blank line before the body: every header
// the mail has is in it, no line of it is empty or blanks only, and none
// passes 998 characters.
void expectWholeHeaderBlock(const QByteArray& raw)
{
    const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
    for (const QByteArray name : {"\r\nSubject: ", "\r\nDate: ", "\r\nMIME-Version: 1.0\r\n", "\r\nContent-Type: "})
        EXPECT_TRUE(head.contains(name)) << name.trimmed().toStdString() << " not in\n" << head.toStdString();
    for (const QByteArray& line : head.split('\n')) {
        EXPECT_FALSE(line.trimmed().isEmpty()) << head.toStdString();
        EXPECT_LE(line.size(), 999) << line.left(80).toStdString();
    }
}

TEST(MailReadBack, TypedMailsComeBackAsTypedForAStrictReader)
{
    Generator g(20261217);
    QTemporaryDir dir;
    QList<Case> cases;
    QStringList paths;
    for (int n = 0; n < kCases; ++n) {
        Case c;
        for (int i = 0, k = 1 + g.below(4); i < k; ++i)
            c.to << Mailbox{g.name(), g.address()};
        for (int i = 0, k = g.below(5); i < k; ++i)
            c.cc << Mailbox{g.name(), g.address()};
        c.subject = g.subject();
        for (int i = 0, k = g.below(3); i < k; ++i)
            c.files << g.fileName();

        MailFields f;
        f.fromAddress = "station@example.org";
        f.fromName = "Ostrel_Automatic_Weather_Email";
        f.recipients = g.list(c.to);
        f.cc = g.list(c.cc);
        f.subject = c.subject;
        f.body = "Temperature 21.5\r\n";
        const MailReading reading = readMail(f);
        ASSERT_EQ(reading.to, c.to) << f.recipients.toStdString();
        ASSERT_EQ(reading.cc, c.cc) << f.cc.toStdString();
        const MailMessage m = composeMail(reading, false);
        ASSERT_TRUE(m.unusable.isEmpty()) << m.unusable.join(" | ").toStdString();

        // The envelope: one address per mailbox typed, To then Cc.
        QList<QByteArray> envelope;
        for (const QList<Mailbox>* list : {&c.to, &c.cc})
            for (const Mailbox& box : *list)
                envelope << '<' + wireAddress(box.address, false).toUtf8() + '>';
        ASSERT_EQ(m.envelope, envelope);

        const QByteArray raw = wireMessage(m, c.files);
        const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
        expectWholeHeaderBlock(raw);
        for (const char ch : raw)
            ASSERT_LT(uchar(ch), 0x80) << head.toStdString();
        for (QByteArray line : raw.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || !(line.startsWith(' ') || line.contains(':')))
                continue;  // the body's lines are the encoders' own
            EXPECT_FALSE(line.trimmed().isEmpty()) << head.toStdString();
            if (line.contains("=?")) {
                EXPECT_LE(line.size(), 76) << line.toStdString();
            }
            if (line.size() > 78) {  // no fold exists: one word, after the header's name on its first line
                const QByteArray words = line.startsWith(' ') ? line : line.mid(line.indexOf(':') + 1);
                EXPECT_FALSE(words.trimmed().contains(' ')) << line.toStdString();
            }
        }
        paths << store(dir, n, raw);
        cases << c;
    }

    QStringList subjects;
    for (const Case& c : cases)
        subjects << c.subject;
    expectReadBack(paths, subjects, [&](int n, const QJsonObject& r) {
        EXPECT_EQ(json(r["to"].toArray()), json(mailboxesJson(cases[n].to)));
        EXPECT_EQ(json(r["cc"].toArray()), json(mailboxesJson(cases[n].cc)));
        EXPECT_EQ(json(r["files"].toArray()), json(QJsonArray::fromStringList(cases[n].files)));
    });
}

// Lists as a settings file written by hand may hold them: stray quotes and
// brackets, names ending in a backslash, addresses of 60 to 254 characters
// at every place, addresses before commas, blanks and line breaks, runs of
// commas, quoted local parts, tabs and empty entries. Whatever the list, the
// header block stays whole for a strict reader, every address typed is in
// the envelope or named among the refused, the envelope holds no address
// that was not typed, and the To and Cc headers name the envelope's
// recipients in its order.
TEST(MailReadBack, HandWrittenListsNeverCutTheMessageNorLoseARecipient)
{
    constexpr int kHandCases = 3000;
    Generator g(20261218);
    QTemporaryDir dir;
    QStringList paths, subjects;
    QList<QList<QByteArray>> envelopes;
    for (int n = 0; n < kHandCases; ++n) {
        QStringList typed;
        MailFields f;
        f.fromAddress = "station@example.org";
        f.fromName = "Ostrel_Automatic_Weather_Email";
        f.recipients = g.handList(typed);
        f.cc = g.handList(typed);
        f.subject = g.subject();
        f.body = "Temperature 21.5\r\n";
        const MailMessage m = composeMail(readMail(f), false);
        const std::string input = (f.recipients + " | cc: " + f.cc).toStdString();

        QStringList wire;
        for (const QString& a : typed)
            wire << '<' + wireAddress(a, false) + '>';
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const bool refused = std::any_of(m.unusable.cbegin(), m.unusable.cend(),
                                             [&](const QString& why) { return why.contains(typed[i]); });
            EXPECT_TRUE(m.envelope.contains(wire[i].toUtf8()) || refused)
                << typed[i].toStdString() << " lost from " << input << "; refused: " << m.unusable.join(" | ").toStdString();
        }
        for (const QByteArray& to : m.envelope)
            EXPECT_TRUE(wire.contains(QString::fromUtf8(to))) << to.toStdString() << " never typed in " << input;

        const QByteArray raw = wireMessage(m, {});
        expectWholeHeaderBlock(raw);
        if (::testing::Test::HasFailure())
            FAIL() << input << "\n" << raw.left(raw.indexOf("\r\n\r\n")).toStdString();
        paths << store(dir, n, raw);
        subjects << f.subject;
        envelopes << m.envelope;
    }

    expectReadBack(paths, subjects, [&](int n, const QJsonObject& r) {
        EXPECT_EQ(r["type"].toString(), "multipart/mixed");
        QStringList named;
        for (const char* h : {"to", "cc"})
            for (const QJsonValue& box : r[h].toArray())
                named << '<' + box.toArray()[1].toString() + '>';
        QStringList envelope;
        for (const QByteArray& e : envelopes[n])
            envelope << QString::fromUtf8(e);
        EXPECT_EQ(named, envelope);
    });
}

}  // namespace
