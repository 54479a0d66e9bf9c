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
        int unusable = 0;
    } cases[] = {
        {"null", "null", 1, false},
        {"  null ", " null", 1, false},
        {"Null", "null", 1, false, 1},  // only the exact word means none: "Null" is a copy, and no address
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
        EXPECT_EQ(m.unusable.size(), c.unusable) << m.unusable.join(" | ").toStdString();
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

TEST(MailText, TheSenderNameNamesTheSender)
{
    MailFields f;
    f.fromAddress = "s@x.org";
    f.fromName = "Station, Home";
    f.recipients = "a@x.org";
    EXPECT_EQ(buildMailMessage(f).headers.first(), "From: \"Station, Home\" <s@x.org>");
    f.fromAddress = "Home <s@x.org>";
    f.fromName.clear();
    EXPECT_EQ(buildMailMessage(f).headers.first(), "From: Home <s@x.org>");

    // A sender that is not an address, or cannot go in this session, stops
    // the mail with the reason.
    f.fromAddress = "station";
    EXPECT_EQ(buildMailMessage(f).senderProblem, "The sender address \"station\" cannot be read as an address");
    f.fromAddress = QStringLiteral("j\u00fcrgen@example.org");
    EXPECT_EQ(buildMailMessage(f).senderProblem,
              QStringLiteral("The sender address j\u00fcrgen@example.org cannot go: not ASCII, and the server does "
                             "not offer SMTPUTF8"));
    EXPECT_EQ(buildMailMessage(f, true).senderProblem, "");
    EXPECT_EQ(buildMailMessage(f, true).mailFrom, QStringLiteral("<j\u00fcrgen@example.org>").toUtf8());
}

// The envelope and the headers from one reading: the To and Cc headers name
// exactly the envelope's recipients, in order, and what could not go is
// named.
TEST(MailText, EnvelopeAndHeadersNameTheSameRecipients)
{
    MailFields f;
    f.fromAddress = "s@x.org";
    f.recipients = QStringLiteral("Ann <a@x.org>, j\u00fcrgen@example.org");
    f.cc = "a@x.org, Bob <b@y.org>; \"Smith, John\" <j1@z.org>; Smith, John <j2@z.org>; not an address";
    f.bcc = "hidden@x.org";
    const MailMessage m = buildMailMessage(f);
    EXPECT_EQ(m.envelope, (QList<QByteArray>{"<a@x.org>", "<a@x.org>", "<b@y.org>", "<j1@z.org>", "<j2@z.org>",
                                              "<hidden@x.org>"}));
    EXPECT_EQ(m.headers[1], "To: Ann <a@x.org>");
    EXPECT_EQ(m.headers[2], "Cc: a@x.org, Bob <b@y.org>, \"Smith, John\" <j1@z.org>,\r\n"
                            " \"Smith, John\" <j2@z.org>");
    EXPECT_EQ(m.unusable, (QStringList{"not an address: cannot be read as an address",
                                        QStringLiteral("j\u00fcrgen@example.org: not ASCII, and the server does "
                                                       "not offer SMTPUTF8")}));
    for (const QByteArray& h : m.headers)
        for (const char c : h)
            EXPECT_LT(uchar(c), 0x80) << h.toStdString();

    // Where the server offers SMTPUTF8 the address goes as typed.
    const MailMessage utf8 = buildMailMessage(f, true);
    EXPECT_EQ(utf8.envelope.value(1), QStringLiteral("<j\u00fcrgen@example.org>").toUtf8());
    EXPECT_EQ(utf8.headers[1], QStringLiteral("To: Ann <a@x.org>, j\u00fcrgen@example.org").toUtf8());
    EXPECT_EQ(utf8.unusable, QStringList{"not an address: cannot be read as an address"});
    MailFields idn;
    idn.fromAddress = "s@x.org";
    idn.recipients = QStringLiteral("b@b\u00fccher.example");
    EXPECT_FALSE(needsSmtpUtf8(readMail(idn)));
    EXPECT_TRUE(needsSmtpUtf8(readMail(f)));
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
