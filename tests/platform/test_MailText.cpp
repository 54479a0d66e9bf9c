#include "platform/MailText.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(MailText, ServerWithAndWithoutPort)
{
    struct Case {
        QString text;
        QString host;
        int port;
        bool ok;
    } cases[] = {
        {"mail.example.org", "mail.example.org", 25, true},
        {" mail.example.org:2525 ", "mail.example.org", 2525, true},
        {"127.0.0.1:587", "127.0.0.1", 587, true},
        {"mail.example.org:", "mail.example.org", 0, false},
        {"mail.example.org:smtp", "mail.example.org", 0, false},
        {"mail.example.org:70000", "mail.example.org", 70000, false},
        {":25", "", 25, false},
        {"", "", 25, false},
        {"::1", "::1", 25, true},
        {"mail\r\n.example.org", "mail.example.org", 25, true},
    };
    for (const Case& c : cases) {
        const MailHost h = parseMailHost(c.text);
        EXPECT_EQ(h.ok, c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(h.host, c.host) << c.text.toStdString();
            EXPECT_EQ(h.port, c.port) << c.text.toStdString();
        }
    }
}

TEST(MailText, ListsSplitOnTheDelimiter)
{
    struct Case {
        QString text;
        QStringList entries;
    } cases[] = {
        {"a@x.org", {"a@x.org"}},
        {" a@x.org ; b@x.org;", {"a@x.org", "b@x.org"}},
        {";;", {}},
        {"", {}},
        {"a@x.org\r\nBcc: c@x.org;b@x.org", {"a@x.orgBcc: c@x.org", "b@x.org"}},
        {"a@x.org, b@x.org", {"a@x.org, b@x.org"}},  // only the delimiter separates
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitMailList(c.text, ";"), c.entries) << c.text.toStdString();
}

TEST(MailText, MessageHeadersAndEnvelope)
{
    MailFields f;
    f.fromAddress = "station@example.org";
    f.fromName = "Ostrel_Automatic_Weather_Email";
    f.recipients = "a@example.org; Bob <b@example.org>";
    f.cc = " c@example.org ";
    f.bcc = "hidden@example.org";
    f.subject = "Weather Data 12:00:00 14 December 2026";
    f.body = "line 1\nline 2\r\n\rend";
    f.attachments = " /tmp/a.txt ;/tmp/b.jpg";
    const MailMessage m = buildMailMessage(f);
    EXPECT_EQ(m.mailFrom, "<station@example.org>");
    EXPECT_EQ(m.envelope, (QList<QByteArray>{"<a@example.org>", "<b@example.org>", "<c@example.org>",
                                              "<hidden@example.org>"}));
    EXPECT_EQ(m.headers, (QList<QByteArray>{"From: Ostrel_Automatic_Weather_Email <station@example.org>",
                                             "To: a@example.org, Bob <b@example.org>", "Cc: c@example.org",
                                             "Subject: Weather Data 12:00:00 14 December 2026"}));
    EXPECT_EQ(m.body, "line 1\r\nline 2\r\n\r\nend");
    EXPECT_EQ(m.attachmentPaths, (QStringList{"/tmp/a.txt", "/tmp/b.jpg"}));
}

TEST(MailText, NullCopyListsAndHeaderInjection)
{
    struct Case {
        QString cc;
        QString bcc;
        int envelope;
        bool ccHeader;
    } cases[] = {
        {"null", "null", 1, false},
        {"  null ", " null", 1, false},
        {"Null", "null", 2, true},  // only the exact word means none
        {"", "", 1, false},
        {"c@x.org", "null", 2, true},
        {"null", "d@x.org", 2, false},
    };
    for (const Case& c : cases) {
        MailFields f;
        f.fromAddress = "s@x.org";
        f.recipients = "a@x.org";
        f.cc = c.cc;
        f.bcc = c.bcc;
        const MailMessage m = buildMailMessage(f);
        EXPECT_EQ(m.envelope.size(), c.envelope) << c.cc.toStdString() << "/" << c.bcc.toStdString();
        bool cc = false;
        for (const QByteArray& h : m.headers)
            cc = cc || h.startsWith("Cc:");
        EXPECT_EQ(cc, c.ccHeader) << c.cc.toStdString();
    }

    MailFields f;
    f.fromAddress = "s@x.org\r\nRCPT TO:<evil@x.org>";
    f.fromName = "Name\r\nBcc: evil@x.org";
    f.recipients = "a@x.org";
    f.subject = "Weather\r\nBcc: evil@x.org";
    const MailMessage m = buildMailMessage(f);
    for (const QByteArray& h : m.headers) {
        EXPECT_FALSE(h.contains('\r') || h.contains('\n')) << h.toStdString();
        EXPECT_FALSE(h.startsWith("Bcc"));
    }
    EXPECT_FALSE(m.mailFrom.contains('\n'));
    EXPECT_EQ(m.envelope.size(), 1);
}

TEST(MailText, NonAsciiHeadersAreEncoded)
{
    EXPECT_EQ(headerText("Weather Data"), "Weather Data");
    const QByteArray enc = headerText(QStringLiteral("Wetter 21.5 \u00b0C M\u00e4rz"));
    EXPECT_TRUE(enc.startsWith("=?UTF-8?B?"));
    EXPECT_TRUE(enc.endsWith("?="));
    const QByteArray inner = enc.mid(10, enc.size() - 12);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(inner)), QStringLiteral("Wetter 21.5 \u00b0C M\u00e4rz"));

    const QString longText = QString(40, QChar(0x00e9));  // 80 bytes of UTF-8
    const QList<QByteArray> words = headerText(longText).split(' ');
    ASSERT_EQ(words.size(), 2);
    QString back;
    for (const QByteArray& w : words)
        back += QString::fromUtf8(QByteArray::fromBase64(w.mid(10, w.size() - 12)));
    EXPECT_EQ(back, longText);

    MailFields f;
    f.fromAddress = "s@x.org";
    f.fromName = "Station, Home";
    f.recipients = "a@x.org";
    EXPECT_EQ(buildMailMessage(f).headers.first(), "From: \"Station, Home\" <s@x.org>");
}

// To and Cc entries go out 7-bit: an ASCII entry as typed, a name that is
// not ASCII as encoded words, a domain that is not ASCII in its ASCII form.
TEST(MailText, AddressesInHeadersAndTheEnvelopeAreSevenBit)
{
    const QByteArray meteo = headerText(QStringLiteral("M\u00e9t\u00e9o Station"));
    struct Case {
        QString entry;
        QByteArray header;
    } cases[] = {
        {"a@x.org", "a@x.org"},
        {"Bob <b@x.org>", "Bob <b@x.org>"},
        {"\"Smith, Bob\" <b@x.org>", "\"Smith, Bob\" <b@x.org>"},
        {QStringLiteral("M\u00e9t\u00e9o Station <a@x.org>"), meteo + " <a@x.org>"},
        {QStringLiteral("\"M\u00e9t\u00e9o Station\" <a@x.org>"), meteo + " <a@x.org>"},
        {QStringLiteral("Bob <b@b\u00fccher.example>"), "Bob <b@xn--bcher-kva.example>"},
        {QStringLiteral("b@b\u00fccher.example"), "b@xn--bcher-kva.example"},
        {QStringLiteral("\"M\u00e9t\u00e9o, \\\"Home\\\"\" <a@x.org>"), headerText(QStringLiteral("M\u00e9t\u00e9o, \"Home\"")) + " <a@x.org>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headerAddress(c.entry), c.header) << c.entry.toStdString();

    MailFields f;
    f.fromAddress = QStringLiteral("station@wetter.b\u00fccher.example");
    f.recipients = QStringLiteral("M\u00e9t\u00e9o Station <a@x.org>;b@b\u00fccher.example");
    const MailMessage m = buildMailMessage(f);
    EXPECT_EQ(m.mailFrom, "<station@wetter.xn--bcher-kva.example>");
    EXPECT_EQ(m.envelope, (QList<QByteArray>{"<a@x.org>", "<b@xn--bcher-kva.example>"}));
    EXPECT_EQ(m.headers[1], "To: " + meteo + " <a@x.org>, b@xn--bcher-kva.example");
    for (const QByteArray& h : m.headers)
        for (const char c : h)
            EXPECT_LT(uchar(c), 0x80) << h.toStdString();
}

// Header lines are folded before a blank, after a comma first, so that no
// line passes 78 characters where a fold can be made; words stay whole.
TEST(MailText, HeadersAreFoldedAtCommasThenBlanks)
{
    const QByteArray name = headerText(QStringLiteral("M\u00e9t\u00e9o Station"));
    QList<QByteArray> entries;
    for (int i = 0; i < 12; ++i)
        entries << name + " <copy" + QByteArray::number(i) + "@example.org>";
    const QByteArray longWord(120, 'x');
    const struct {
        const char* what;
        QByteArray line;
    } cases[] = {
        {"short", "Cc: a@x.org, b@x.org"},
        {"exactly 78", "Subject: " + QByteArray(69, 'a')},
        {"address list", "Cc: " + entries.join(", ")},
        {"blanks only", "Subject: " + QByteArray("word ").repeated(40).trimmed()},
        {"a word longer than a line", "Subject: " + longWord + " end"},
        {"one word", "Subject: " + longWord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray folded = foldHeader(c.line);
        // Unfolding gives the line back.
        EXPECT_EQ(QByteArray(folded).replace("\r\n", ""), c.line);
        const QList<QByteArray> lines = folded.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            EXPECT_FALSE(line.trimmed().isEmpty());
            EXPECT_EQ(line.startsWith(' '), i > 0);
            if (!line.contains(longWord)) {
                EXPECT_LE(line.size(), 78) << line.toStdString();
            }
        }
        if (c.line.size() <= 78) {
            EXPECT_EQ(folded, c.line);
        }
    }
    // The address list folds between its entries, each entry whole.
    const QList<QByteArray> lines = foldHeader("Cc: " + entries.join(", ")).split('\n');
    for (const QByteArray& line : lines)
        EXPECT_TRUE(line.endsWith(",\r") || line == lines.last()) << line.toStdString();
    EXPECT_EQ(lines.size(), 12);
    // The header's value starts on its line.
    EXPECT_TRUE(foldHeader("Subject: " + longWord).startsWith("Subject: x"));
}

// Whatever the program is given, no header line passes 998 characters: a
// word too long for a line goes as encoded words, an address longer than any
// server takes is left out and said so.
TEST(MailText, NoHeaderLinePassesTheLimitOfTheStandard)
{
    MailFields f;
    f.fromAddress = "s@x.org";
    f.fromName = QString(1200, 'n');
    f.recipients = QString(300, 'a') + "@x.org;b@x.org;Bob " + QString(1100, 'b') + " <c@x.org>";
    f.subject = QString(2000, 's');
    const MailMessage m = buildMailMessage(f);
    for (const QByteArray& h : m.headers)
        for (const QByteArray& line : h.split('\n'))
            EXPECT_LE(line.size(), 78 + 1) << line.left(100).toStdString();
    EXPECT_EQ(m.envelope, (QList<QByteArray>{"<b@x.org>", "<c@x.org>"}));
    EXPECT_EQ(m.unusable, QStringList{QString(300, 'a') + "@x.org: longer than 254 characters"});
}

TEST(MailText, MessageIdsAreUniqueInTheSendersDomain)
{
    struct Case {
        QString from;
        QString host;
        QString domain;
    } cases[] = {
        {"station@wx.example.org", "vm", "wx.example.org"},
        {"Station <station@wx.example.org>", "vm", "wx.example.org"},
        {QStringLiteral("s@b\u00fccher.example"), "vm", "xn--bcher-kva.example"},
        {"station", "vm.example.net", "vm.example.net"},
        {"station@", "vm", "vm"},
        {"station@[bad domain]", "", "localhost"},
    };
    for (const Case& c : cases) {
        const QByteArray id = newMessageId(c.from, c.host);
        EXPECT_TRUE(id.startsWith('<') && id.endsWith("@" + c.domain.toLatin1() + ">")) << id.toStdString();
        EXPECT_EQ(id.count('@'), 1) << id.toStdString();
    }
    QSet<QByteArray> ids;
    for (int i = 0; i < 1000; ++i)
        ids.insert(newMessageId("s@x.org", "vm"));
    EXPECT_EQ(ids.size(), 1000);
}

}  // namespace
