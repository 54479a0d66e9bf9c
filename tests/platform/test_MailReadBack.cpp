// Mails as people type them, read back by a strict reader: a seeded
// generator of address lists, subjects and attachment names, each mail
// composed as the program sends it and read by Python's email package with
// policy.strict. The recipients come back with the names and addresses the
// envelope has, one per address typed; subjects and file names come back as
// typed; the lines keep the standard's limits and hold no 8-bit byte. Lists
// with what a settings file written by hand may hold (stray quotes and
// brackets, addresses in names, runs of commas, line breaks) keep the
// header block whole, and every address typed is in the envelope or among
// the refused, the envelope and the headers naming the same recipients;
// each recipient typed whole gets the mail, whatever its name holds.
#include "platform/MailMime.h"
#include "platform/MailText.h"

#include "support/MailGenerator.h"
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

using namespace platform;

namespace {

constexpr int kCases = 2000;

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
    MailGenerator g(20261217);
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

// Lists as a settings file written by hand or pasted from a mail client may
// hold them: stray quotes and brackets beside whole pieces, names ending in
// a backslash or holding an "@", parentheses, single quotes, a comma or ";"
// with an "@" in quotes, addresses of 60 to 254 characters at every place,
// addresses before commas, blanks and line breaks, folded lines, runs of
// commas, quoted local parts, tabs and empty entries. Whatever the list, the
// header block stays whole for a strict reader, every address typed is in
// the envelope or named (among the refused or the addresses in names), one
// typed whole in a whole piece is in the envelope (unless it is longer than
// a server takes), the envelope holds no
// address that was not typed, and the To and Cc headers name the envelope's
// recipients in its order.
TEST(MailReadBack, HandWrittenListsNeverCutTheMessageNorLoseARecipient)
{
    constexpr int kHandCases = 4000;
    MailGenerator g(20261218);
    QTemporaryDir dir;
    QStringList paths, subjects;
    QList<QList<QByteArray>> envelopes;
    for (int n = 0; n < kHandCases; ++n) {
        QList<MailGenerator::Typed> typed;
        MailFields f;
        f.fromAddress = "station@example.org";
        f.fromName = "Ostrel_Automatic_Weather_Email";
        f.recipients = g.handList(typed);
        f.cc = g.handList(typed);
        f.subject = g.subject();
        f.body = "Temperature 21.5\r\n";
        const MailMessage m = composeMail(readMail(f), false);
        const std::string input = (f.recipients + " | cc: " + f.cc).toStdString();
        const QStringList named = m.unusable + m.inNames;

        QStringList wire;
        for (const MailGenerator::Typed& t : typed) {
            wire << '<' + wireAddress(t.address, false) + '>';
            const bool sent = m.envelope.contains(wire.last().toUtf8());
            const bool isNamed = std::any_of(named.cbegin(), named.cend(),
                                             [&](const QString& why) { return why.contains(t.address); });
            const bool mustGo = t.whole && wire.last() != "<>";  // not longer than a server takes
            EXPECT_TRUE(sent || (isNamed && !mustGo))
                << t.address.toStdString() << (t.whole ? " (typed whole)" : "") << " lost from " << input
                << "; named: " << named.join(" | ").toStdString();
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
