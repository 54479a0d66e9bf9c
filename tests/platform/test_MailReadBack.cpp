// Mails as people type them, read back by a strict reader: a seeded
// generator of address lists, subjects and attachment names, each mail
// composed as the program sends it and read by Python's email package with
// policy.strict. The recipients come back with the names and addresses the
// envelope has, one per address typed; subjects and file names come back as
// typed; the lines keep the standard's limits and hold no 8-bit byte.
#include "platform/MailMime.h"
#include "platform/MailText.h"

#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
                                           QString(40, 'l')};
        static const QList<QString> domains{"example.org", "mail.example.co.uk", QStringLiteral("b\u00fccher.example"),
                                            QStringLiteral("\u4f8b\u3048.\u30c6\u30b9\u30c8"), "localhost"};
        return pick(locals) + QString::number(below(1000)) + '@' + pick(domains);
    }

    // A mailbox as a person types it: the name bare or quoted where either
    // reads the same, the address in angle brackets or bare.
    QString typed(const Mailbox& m)
    {
        if (m.name.isEmpty())
            return below(2) ? m.address : '<' + m.address + '>';
        const bool mustQuote = m.name.contains(QLatin1Char(';')) || m.name.contains(QLatin1Char('"'))
                               || m.name.contains(QLatin1String("  ")) || m.name.contains(QLatin1Char('\\'));
        QString name = m.name;
        if (mustQuote || below(2))
            name = '"' + name.replace('\\', "\\\\").replace('"', "\\\"") + '"';
        return name + " <" + m.address + '>';
    }

    // A list: entries separated by "; ", some holding several mailboxes
    // separated by ", ".
    QString list(const QList<Mailbox>& boxes)
    {
        QStringList entries;
        for (const Mailbox& m : boxes) {
            if (!entries.isEmpty() && below(3) == 0)
                entries.last() += ", " + typed(m);
            else
                entries << typed(m);
        }
        return entries.join("; ");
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
        out.append({'to': boxes('to'), 'cc': boxes('cc'), 'subject': str(m['subject']), 'files': files})
    except Exception as e:
        out.append({'error': '%s: %s' % (type(e).__name__, e)})
print(json.dumps(out))
)";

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

        QList<MailAttachment> attachments;
        for (const QString& file : c.files)
            attachments << MailAttachment{file, "text/plain", "report"};
        const QByteArray raw = composeMessage(m.headers, m.body, attachments);
        const QByteArray head = raw.left(raw.indexOf("\r\n\r\n"));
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
            if (line.size() > 78) {  // no fold exists: one word
                EXPECT_FALSE(line.trimmed().contains(' ')) << line.toStdString();
            }
        }
        const QString path = dir.filePath(QString::number(n) + ".eml");
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(raw);
        paths << path;
        cases << c;
    }

    QProcess reader;
    reader.start(QStringLiteral(SYSTEM_PYTHON), QStringList{"-c", kReader} + paths);
    ASSERT_TRUE(reader.waitForFinished(HungMs));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray results = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(results.size(), kCases);
    for (int n = 0; n < kCases; ++n) {
        SCOPED_TRACE(paths[n].toStdString());
        const QJsonObject r = results[n].toObject();
        ASSERT_FALSE(r.contains("error")) << r["error"].toString().toStdString();
        EXPECT_EQ(json(r["to"].toArray()), json(mailboxesJson(cases[n].to)));
        EXPECT_EQ(json(r["cc"].toArray()), json(mailboxesJson(cases[n].cc)));
        EXPECT_EQ(r["subject"].toString().toStdString(), cases[n].subject.toStdString());
        EXPECT_EQ(json(r["files"].toArray()), json(QJsonArray::fromStringList(cases[n].files)));
    }
}

}  // namespace
