#include "platform/MailSender.h"

#include "platform/MailGreeting.h"

#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QProcess>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::MailSender;

namespace {

struct Outcomes {
    int ok = 0;
    QStringList failed;
    explicit Outcomes(MailSender& m)
    {
        QObject::connect(&m, &MailSender::SendSuccesful, [this] { ++ok; });
        QObject::connect(&m, &MailSender::SendFailed, [this](const QString& why) { failed << why; });
    }
    int count() const { return ok + int(failed.size()); }
};

// Starts a send and waits for its one event; true on success.
bool send(MailSender& m)
{
    bool ended = false, ok = false;
    const auto a = QObject::connect(&m, &MailSender::SendSuccesful, [&] { ended = ok = true; });
    const auto b = QObject::connect(&m, &MailSender::SendFailed, [&](const QString&) { ended = true; });
    if (m.StartSend())
        (void)QTest::qWaitFor([&] { return ended; }, HungMs);
    QObject::disconnect(a);
    QObject::disconnect(b);
    return ok;
}

// A header's value as a reader takes it: unfolded (the line breaks before
// blanks removed).
QString header(const QJsonObject& rec, const QString& name)
{
    static const QRegularExpression fold("\\r?\\n(?=[ \\t])");
    for (const QJsonValue& v : rec["headers"].toArray())
        if (v.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0)
            return v.toArray()[1].toString().remove(fold);
    return "<none>";
}

QByteArray partData(const QJsonObject& part)
{
    return QByteArray::fromBase64(part["data"].toString().toLatin1());
}

// The mailboxes of a header as Python's email package with its strict
// policy reads them ("name|address"); empty when it cannot.
QStringList strictlyRead(const QString& file, const QString& headerName)
{
    QProcess reader;
    reader.start(QStringLiteral(SYSTEM_PYTHON),
                 {"-c",
                  "import email, email.policy, sys\n"
                  "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.strict)\n"
                  "[str(v) for v in m.values()]\n"
                  "print('\\n'.join(a.display_name + '|' + a.addr_spec for a in m[sys.argv[2]].addresses))\n",
                  file, headerName});
    if (!reader.waitForFinished(HungMs) || reader.exitCode() != 0) {
        ADD_FAILURE() << reader.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split('\n');
}

class MailTest : public ::testing::Test {
protected:
    void point(MailSender& m, const SmtpPeer& peer)
    {
        m.SMTPHost = QStringLiteral("127.0.0.1:%1").arg(peer.port());
        m.FromAddress = "station@example.org";
        m.FromName = "Ostrel_Automatic_Weather_Email";
        m.Recipients = "a@example.org";
        m.Subject = "Weather Data 12:00:00 14 December 2026";
        m.Body = "Temperature 21.5\r\n";
    }
    QString write(const QString& name, const QByteArray& data)
    {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return tmp.filePath(name);
    }
    QTemporaryDir tmp;
};

TEST_F(MailTest, MessageArrivesWithItsHeadersBodyAndAttachments)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    QByteArray image(5000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13);
    const QString text = write("wxtext.txt", "Wind 5 mph\r\n");
    const QString jpg = write("VidCap.jpg", image);

    MailSender m;
    point(m, peer);
    m.Recipients = "a@example.org; b@example.org ";
    m.CC = " c@example.org";
    m.BCC = "hidden@example.org";
    m.Body = QStringLiteral("Outdoor 21.5 \u00b0C\r\n.a line that starts with a dot\r\nlast line");
    m.Attachments = text + ";" + jpg;
    Outcomes out(m);
    EXPECT_TRUE(send(m));
    EXPECT_EQ(out.ok, 1);
    EXPECT_EQ(out.count(), 1);
    EXPECT_FALSE(m.Busy());

    ASSERT_EQ(peer.messageCount(), 1);
    const QJsonObject rec = peer.record(1);
    EXPECT_EQ(rec["from"].toString(), "station@example.org");
    EXPECT_EQ(recipients(rec), (QStringList{"a@example.org", "b@example.org", "c@example.org", "hidden@example.org"}));
    EXPECT_EQ(header(rec, "From"), "Ostrel_Automatic_Weather_Email <station@example.org>");
    EXPECT_EQ(header(rec, "To"), "a@example.org, b@example.org");
    EXPECT_EQ(header(rec, "Cc"), "c@example.org");
    EXPECT_EQ(header(rec, "Subject"), "Weather Data 12:00:00 14 December 2026");
    EXPECT_EQ(header(rec, "Bcc"), "<none>");
    EXPECT_NE(header(rec, "Date"), "<none>");
    EXPECT_FALSE(peer.message(1).contains("hidden@example.org"));

    const QJsonArray parts = rec["parts"].toArray();
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0]["type"].toString(), "text/plain");
    EXPECT_EQ(QString::fromUtf8(partData(parts[0].toObject())),
              QStringLiteral("Outdoor 21.5 \u00b0C\r\n.a line that starts with a dot\r\nlast line"));
    EXPECT_EQ(parts[1]["filename"].toString(), "wxtext.txt");
    EXPECT_EQ(partData(parts[1].toObject()), "Wind 5 mph\r\n");
    EXPECT_EQ(parts[2]["filename"].toString(), "VidCap.jpg");
    EXPECT_EQ(parts[2]["type"].toString(), "image/jpeg");
    EXPECT_EQ(partData(parts[2].toObject()), image);
    EXPECT_EQ(m.AttachedFiles(), (QStringList{QFileInfo(text).canonicalFilePath(), QFileInfo(jpg).canonicalFilePath()}));
    EXPECT_TRUE(m.SkippedAttachments().isEmpty());
}

TEST_F(MailTest, NullCopiesAndLineBreaksInHeadersSendNothingExtra)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    m.CC = " null ";
    m.BCC = "null";
    m.Subject = "Weather Alarm\r\nBcc: evil@example.org";
    m.Recipients = "a@example.org\r\n";
    EXPECT_TRUE(send(m));
    ASSERT_EQ(peer.messageCount(), 1);
    const QJsonObject rec = peer.record(1);
    EXPECT_EQ(rec["rcpt"].toArray().size(), 1);
    EXPECT_EQ(header(rec, "Subject"), "Weather AlarmBcc: evil@example.org");
    EXPECT_EQ(header(rec, "Bcc"), "<none>");
    EXPECT_EQ(header(rec, "Cc"), "<none>");
}

TEST_F(MailTest, OnlyRegularAttachmentsUnderTheCapGoOut)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    const QString good = write("good.txt", "good");
    const QString big = write("big.txt", QByteArray(101, 'b'));
    ASSERT_TRUE(QFile::link(good, tmp.filePath("link.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.filePath("pipe")).constData(), 0600), 0);
    MailSender m;
    point(m, peer);
    m.MaxAttachmentSize = 100;
    m.Attachments = QStringList{tmp.filePath("missing.txt"), big, tmp.filePath("pipe"), tmp.path(),
                                tmp.filePath("link.txt")}.join(";");
    EXPECT_TRUE(send(m));
    EXPECT_EQ(m.SkippedAttachments().size(), 4);
    EXPECT_EQ(m.AttachedFiles(), QStringList{QFileInfo(good).canonicalFilePath()});
    ASSERT_EQ(peer.messageCount(), 1);
    const QJsonArray parts = peer.record(1)["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[1]["filename"].toString(), "link.txt");
    EXPECT_EQ(partData(parts[1].toObject()), "good");
}

TEST_F(MailTest, FailuresCarryTheServersOrLibcurlsExplanation)
{
    SmtpPeer peer({"refused"});
    ASSERT_TRUE(peer.ok());
    struct Case {
        const char* what;
        QString host;
        QString to;
        QString expect;
    } cases[] = {
        {"550 for a recipient", QStringLiteral("127.0.0.1:%1").arg(peer.port()), "refused@example.org",
         "550 5.1.1 <refused@example.org>: Recipient address rejected"},
        {"closed port", QStringLiteral("127.0.0.1:%1").arg(closedPort()), "a@example.org", "onnect"},
        {"unknown host", unresolvableHost(), "a@example.org", "resolve"},
        {"no recipient", QStringLiteral("127.0.0.1:%1").arg(peer.port()), " ; ", "No recipient"},
        {"bad server text", "mail@127.0.0.1", "a@example.org", "Mail server not usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailSender m;
        point(m, peer);
        m.SMTPHost = c.host;
        m.Recipients = c.to;
        Outcomes out(m);
        EXPECT_FALSE(send(m));
        ASSERT_EQ(out.failed.size(), 1);
        EXPECT_EQ(out.count(), 1);
        EXPECT_TRUE(out.failed[0].contains(c.expect)) << out.failed[0].toStdString();
    }
    EXPECT_EQ(peer.messageCount(), 0);
}

// A mail as servers and readers expect it: a Message-ID of its own, a
// greeting that names the computer, 7-bit headers with the names encoded,
// and a refused copy address that costs the other recipients nothing.
TEST_F(MailTest, ARefusedCopyLeavesTheOthersTheirMailAsServersExpectIt)
{
    SmtpPeer peer({"refused"});
    ASSERT_TRUE(peer.ok());
    const QString attachment = write(QStringLiteral("M\u00e9t\u00e9o.txt"), "report");
    MailSender m;
    point(m, peer);
    m.FromName = QStringLiteral("Station M\u00e9t\u00e9o");
    m.Recipients = QStringLiteral("M\u00e9t\u00e9o Station <a@example.org>; \"Smith, Bob\" <b@example.org>");
    m.CC = "refused@example.org";
    m.BCC = "hidden@example.org";
    m.Subject = QStringLiteral("Weather Data 12:00:00 14 M\u00e4rz 2026");
    m.Attachments = attachment;
    Outcomes out(m);
    EXPECT_TRUE(send(m));
    EXPECT_EQ(out.ok, 1);
    EXPECT_EQ(m.RefusedRecipients(),
              QStringList{"refused@example.org: 550 5.1.1 <refused@example.org>: Recipient address rejected"});

    ASSERT_EQ(peer.messageCount(), 1);
    const QJsonObject rec = peer.record(1);
    EXPECT_EQ(recipients(rec), (QStringList{"a@example.org", "b@example.org", "hidden@example.org"}));
    // Every byte of the message is 7-bit: its headers and its parts' headers.
    const QByteArray raw = peer.message(1);
    for (const char c : raw)
        ASSERT_LT(uchar(c), 0x80) << raw.left(raw.indexOf("\r\n\r\n")).toStdString();
    const QString to = header(rec, "To");
    const QRegularExpressionMatch word =
        QRegularExpression("^=\\?UTF-8\\?B\\?([A-Za-z0-9+/=]+)\\?= Station <a@example.org>, \"Smith, Bob\" <b@example.org>$")
            .match(to);
    ASSERT_TRUE(word.hasMatch()) << to.toStdString();
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(word.captured(1).toLatin1())), QStringLiteral("M\u00e9t\u00e9o"));
    EXPECT_TRUE(header(rec, "From").startsWith("Station =?UTF-8?B?")) << header(rec, "From").toStdString();
    EXPECT_TRUE(header(rec, "Subject").startsWith("=?UTF-8?B?"));
    const QJsonObject part = rec["parts"].toArray()[1].toObject();
    EXPECT_EQ(part["filename"].toString(), QStringLiteral("M\u00e9t\u00e9o.txt"));
    EXPECT_EQ(partData(part), "report");

    const QRegularExpression id("^<[0-9a-f]{32}@example\\.org>$");
    const QString first = header(rec, "Message-ID");
    EXPECT_TRUE(id.match(first).hasMatch()) << first.toStdString();
    // A fully qualified name, else the address the connection came from.
    const QString helo = rec["helo"].toString();
    EXPECT_TRUE(platform::isFullyQualified(helo) || helo == "[127.0.0.1]") << helo.toStdString();

    // Each message has its own Message-ID.
    EXPECT_TRUE(send(m));
    ASSERT_EQ(peer.messageCount(), 2);
    const QString second = header(peer.record(2), "Message-ID");
    EXPECT_TRUE(id.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);

    // When the server takes none of them, the mail has failed.
    m.Recipients = "refused@example.org";
    m.CC = "refused-too@example.org";
    m.BCC.clear();
    EXPECT_FALSE(send(m));
    EXPECT_EQ(m.RefusedRecipients().size(), 2);
    EXPECT_TRUE(m.RefusedRecipients().value(1).startsWith("refused-too@example.org: 550 "));
    EXPECT_EQ(peer.messageCount(), 2);
}

// Only the server's answer to the message's end says whether the mail went:
// a refusal there (a policy or a size check) fails the send with the
// server's words, though the goodbye after it is answered.
TEST_F(MailTest, ARefusalOfTheMessageFailsTheSendWithTheServersWords)
{
    const struct {
        QString reply;
        QString words;
    } cases[] = {
        {"554 5.7.1 Message refused by policy", "554 5.7.1 Message refused by policy"},
        {"552 5.3.4 Message size exceeds fixed maximum message size",
         "552 5.3.4 Message size exceeds fixed maximum message size"},
        // Every line of a reply of several.
        {"550-Message refused by the station's policy\n550 See the policy page",
         "550-Message refused by the station's policy / 550 See the policy page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        SmtpPeer peer(SmtpPeer::Options{.dataReply = c.reply});
        ASSERT_TRUE(peer.ok());
        MailSender m;
        point(m, peer);
        Outcomes out(m);
        EXPECT_FALSE(send(m));
        EXPECT_FALSE(m.Accepted());
        ASSERT_EQ(out.failed.size(), 1);
        EXPECT_EQ(out.count(), 1);
        EXPECT_EQ(out.failed[0], "The server refused the message (" + c.words + ")");
        EXPECT_TRUE(peer.dataReceived());
        EXPECT_EQ(peer.messageCount(), 0);
    }
}

// Lists as people type them: commas between addresses, a comma in a name,
// text that is no address. Every address typed gets the mail, the Cc header
// names exactly the envelope's copies with their names, and what is no
// address is named.
TEST_F(MailTest, EveryAddressTypedGetsTheMailAndTheHeadersNameThem)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    m.CC = "a@x.org, Bob <b@y.org>; \"Smith, John\" <j1@z.org>; Smith, John <j2@z.org>; not an address";
    Outcomes out(m);
    EXPECT_TRUE(send(m));
    ASSERT_EQ(peer.messageCount(), 1);
    EXPECT_EQ(recipients(peer.record(1)),
              (QStringList{"a@example.org", "a@x.org", "b@y.org", "j1@z.org", "j2@z.org"}));
    EXPECT_EQ(m.RefusedRecipients(), QStringList{"not an address: cannot be read as an address"});
    EXPECT_EQ(strictlyRead(peer.file("1.eml"), "cc"),
              (QStringList{"|a@x.org", "Bob|b@y.org", "Smith, John|j1@z.org", "Smith, John|j2@z.org"}));
}

// Without SMTPUTF8 no byte of the mail is 8-bit: an address that needs it
// is left out and named, the others get the mail. Where the server offers
// it, that address gets the mail too, the MAIL command saying SMTPUTF8.
TEST_F(MailTest, AnAddressThatIsNotAsciiGoesOnlyWhereTheServerOffersSmtpUtf8)
{
    const QString juergen = QStringLiteral("j\u00fcrgen@example.org");
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        SmtpPeer peer(SmtpPeer::Options{.smtpUtf8 = offered});
        ASSERT_TRUE(peer.ok());
        MailSender m;
        point(m, peer);
        m.Recipients = juergen + "; a@example.org";
        Outcomes out(m);
        EXPECT_TRUE(send(m)) << out.failed.value(0).toStdString();
        ASSERT_EQ(peer.messageCount(), 1);
        const QJsonObject rec = peer.record(1);
        const QJsonArray options = rec["mail_options"].toArray();
        if (!offered) {
            EXPECT_EQ(recipients(rec), QStringList{"a@example.org"});
            EXPECT_EQ(m.RefusedRecipients(),
                      QStringList{juergen + ": not ASCII, and the server does not offer SMTPUTF8"});
            EXPECT_FALSE(options.contains(QJsonValue("SMTPUTF8")));
            EXPECT_EQ(header(rec, "To"), "a@example.org");
            for (const char c : peer.message(1))
                ASSERT_LT(uchar(c), 0x80);
        } else {
            EXPECT_EQ(recipients(rec), (QStringList{juergen, "a@example.org"}));
            EXPECT_TRUE(m.RefusedRecipients().isEmpty());
            EXPECT_TRUE(options.contains(QJsonValue("SMTPUTF8"))) << QJsonDocument(options).toJson().toStdString();
            EXPECT_TRUE(peer.message(1).contains(("To: " + juergen + ", a@example.org").toUtf8()));
        }
    }
}

// A server that could not be asked whether it offers SMTPUTF8 (the asking
// connection dropped at its greeting, or answered later than the mail's
// time) has not said no: the addresses that need it are left out with the
// true reason; with only such addresses the send fails saying why. The
// server here would offer SMTPUTF8 to a later connection: the answer was not
// "no". The question and the send wait for the server's answers on one
// clock: after a question that waited out the mail's time, the send fails
// without a second wait; after one the server answered, the others get the
// mail.
TEST_F(MailTest, APreCheckWithoutAnAnswerIsNotANo)
{
    const QString juergen = QStringLiteral("j\u00fcrgen@example.org");
    const struct {
        const char* what;
        SmtpPeer::Options options;
        QString why;
        QString failure;  // of the send to both: none when a@example.org gets the mail
    } cases[] = {
        {"dropped", {.smtpUtf8 = true, .dropFirst = true}, "the server dropped the connection", {}},
        {"late", {.smtpUtf8 = true, .holdFirst = 600}, "no answer in 4 s", "No answer from the server in 4 s"},
    };
    const QString unknown = "the server could not be asked whether it offers SMTPUTF8 (";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmtpPeer peer(c.options);
        ASSERT_TRUE(peer.ok());
        MailSender m;
        point(m, peer);
        m.Timeout = 4;
        m.Recipients = juergen + "; a@example.org";
        Outcomes out(m);
        EXPECT_EQ(send(m), c.failure.isEmpty()) << out.failed.value(0).toStdString();
        EXPECT_EQ(m.RefusedRecipients(), QStringList{juergen + ": not ASCII, and " + unknown + c.why + ")"});
        if (c.failure.isEmpty()) {
            ASSERT_EQ(peer.messageCount(), 1);
            EXPECT_EQ(recipients(peer.record(1)), QStringList{"a@example.org"});
        } else {
            EXPECT_EQ(out.failed, QStringList{c.failure});
            EXPECT_EQ(peer.messageCount(), 0);
        }

        SmtpPeer alone(c.options);
        ASSERT_TRUE(alone.ok());
        point(m, alone);
        m.Timeout = 4;
        m.Recipients = juergen;
        out.failed.clear();
        EXPECT_FALSE(send(m));
        ASSERT_EQ(out.failed.size(), 1);
        EXPECT_EQ(out.failed[0], "No recipient: " + unknown + c.why + ")");
        EXPECT_EQ(alone.messageCount(), 0);
    }
}

// A refused recipient is named whole, as it went in the RCPT command, a ">"
// of its own included.
TEST_F(MailTest, ARefusedRecipientIsNamedWhole)
{
    SmtpPeer peer({"refused"});
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    m.Recipients = "a@example.org; refused@[1>2]";
    EXPECT_TRUE(send(m));
    EXPECT_EQ(m.RefusedRecipients(),
              QStringList{"refused@[1>2]: 550 5.1.1 <refused@[1>2]>: Recipient address rejected"});
    EXPECT_EQ(recipients(peer.record(1)), QStringList{"a@example.org"});
}

// Every address of the server's name is tried in turn, as a plain client
// tries them: nothing listens on the first, the server on the second. The
// greeting names the connection that was made.
TEST_F(MailTest, EachAddressOfTheServersNameIsTriedInTurn)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    m.SMTPHost = QStringLiteral("localhost:%1").arg(peer.port());
    m.ServerAddresses = {"::1", "127.0.0.1"};
    Outcomes out(m);
    EXPECT_TRUE(send(m)) << out.failed.value(0).toStdString();
    ASSERT_EQ(peer.messageCount(), 1);
    const QString helo = peer.record(1)["helo"].toString();
    EXPECT_TRUE(platform::isFullyQualified(helo) || helo == "[127.0.0.1]") << helo.toStdString();

    // With nothing listening on any, the send fails on the connection.
    m.ServerAddresses = {"::1", "127.0.0.2"};
    EXPECT_FALSE(send(m));
    ASSERT_EQ(out.failed.size(), 1);
    EXPECT_TRUE(out.failed[0].contains("onnect")) << out.failed[0].toStdString();
    EXPECT_EQ(peer.messageCount(), 1);
}

// Forty copy addresses with names that are not ASCII: the header lines are
// folded to 78 characters, the server takes the message, and a strict
// reader finds it without a defect and gives the forty addresses back.
TEST_F(MailTest, LongAddressListsAreFoldedForStrictReaders)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    QStringList cc, expected;
    for (int i = 0; i < 40; ++i) {
        cc << QStringLiteral("M\u00e9t\u00e9o Station %1 <copy%1@example.org>").arg(i);
        expected << QStringLiteral("M\u00e9t\u00e9o Station %1|copy%1@example.org").arg(i);
    }
    m.CC = cc.join("; ");
    EXPECT_TRUE(send(m));
    ASSERT_EQ(peer.messageCount(), 1);
    const QByteArray raw = peer.message(1);
    const QList<QByteArray> lines = raw.left(raw.indexOf("\r\n\r\n")).split('\n');
    EXPECT_GT(lines.size(), 40);
    for (const QByteArray& line : lines)
        EXPECT_LE(line.size() - (line.endsWith('\r') ? 1 : 0), 78) << line.toStdString();

    EXPECT_EQ(strictlyRead(peer.file("1.eml"), "cc"), expected);
}

TEST_F(MailTest, WindowRunsWhileTheServerIsSlow)
{
    SmtpPeer::Options o;
    o.delay = 0.4;
    SmtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    Outcomes out(m);
    int ticksWhileBusy = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] { ticksWhileBusy += m.Busy() ? 1 : 0; });
    timer.start();
    EXPECT_TRUE(send(m));
    EXPECT_GE(ticksWhileBusy, 3);
    EXPECT_EQ(out.ok, 1);
}

TEST_F(MailTest, SecondSendWaitsItsTurnAndCloseCancels)
{
    SmtpPeer::Options o;
    o.delay = 5;
    SmtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    MailSender m;
    point(m, peer);
    Outcomes out(m);
    ASSERT_TRUE(m.StartSend());
    EXPECT_FALSE(m.StartSend());  // one send at a time
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.dataReceived(); }, 60000));  // the send is under way
    m.CloseSession();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.Busy(); }, HungMs));
    ASSERT_EQ(out.failed.size(), 1);
    EXPECT_EQ(out.count(), 1);
    EXPECT_TRUE(out.failed[0].contains("cancelled"));
}

TEST_F(MailTest, StartTlsIsUsedWhenOffered)
{
    SmtpPeer::Options o;
    o.tls = true;
    SmtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    {
        // An untrusted certificate fails the send; no fall-back to plain text.
        MailSender m;
        point(m, peer);
        Outcomes out(m);
        EXPECT_FALSE(send(m));
        EXPECT_EQ(out.failed.size(), 1);
    }
    MailSender m;
    point(m, peer);
    m.CaFile = peer.certFile();
    EXPECT_TRUE(send(m));
    ASSERT_EQ(peer.messageCount(), 1);
    EXPECT_TRUE(peer.record(1)["tls"].toBool());
}

}  // namespace
