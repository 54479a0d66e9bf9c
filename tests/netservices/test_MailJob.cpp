#include "netservices/MailJob.h"
#include "support/InstalledClock.h"

#include "netservices/MailSend.h"
#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/JobDoubles.h"
#include "support/NetFakes.h"
#include "platform/MailSender.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using namespace netservices;

namespace {

QString header(const QJsonObject& rec, const QString& name)
{
    for (const QJsonValue& v : rec["headers"].toArray())
        if (v.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0)
            return v.toArray()[1].toString();
    return "<none>";
}

// The program's state around one mail job.
class MailJobTest : public ::testing::Test {
public:
    void SetUp() override
    {
        net.mail.EMailEn = true;
        net.mail.MailMyAddr = "station@example.org";
        net.mail.MailTo = "owner@example.org";
        net.mail.Mailcc = "null";
        net.mail.MailBcc = "null";
        net.mail.MailServer = "127.0.0.1:1";  // set to a peer by the tests that send
    }
    // A fresh job over the fixture's state (the one before is dropped).
    MailJob& job()
    {
        MailFollowUp up{[this] { followUp << "lockDialogs"; }, [this] { followUp << "AutoGenreport"; },
                        [this] { followUp << "genhtml"; }, [this] { followUp << "FTPupload"; }};
        MailJobContext c{run_, lanClient, rules, alarm, net, logs, display, desk, connection, [this] { return &sender; }, up};
        c.mailSeconds = mailSeconds;
        job_ = std::make_unique<MailJob>(std::move(c));
        QObject::connect(job_.get(), &Job::finished, [this](Job::Outcome o) { ended << o; });
        rules.attach(LongJob::Mail, *job_, [j = job_.get()] { j->revisit(); });
        rules.attach(LongJob::FtpUpload, ftp);
        rules.attach(LongJob::WeatherNet, weather);
        return *job_;
    }
    // A mail is being sent: the job runs.
    bool mailing() const { return job_ && job_->running(); }
    // Asks for a mail; when the job took it, the send's result is recorded
    // in results once it has ended.
    MailOutcome ask(MailJob& j, const OutgoingMail& mail, bool forced = false)
    {
        const MailAsked asked = j.uploadmail(mail, forced);
        if (asked.send) {
            MailSend* send = asked.send;
            QObject::connect(send, &Job::finished, [this, send] { results << send->result(); });
        }
        return asked.outcome;
    }
    // Asks for a mail and, when the job took it, waits until it has ended:
    // what became of it.
    MailOutcome run(MailJob& j, const OutgoingMail& mail, bool forced = false)
    {
        const qsizetype before = results.size();
        const MailOutcome asked = ask(j, mail, forced);
        if (asked != MailOutcome::Queued)
            return asked;
        EXPECT_EQ(results.size(), before);  // nothing of it ran inside the request
        EXPECT_TRUE(mailing());
        if (!QTest::qWaitFor([&] { return results.size() > before; }, HungMs))
            return MailOutcome::Queued;
        return results.last();
    }
    MailOutcome run(const OutgoingMail& mail, bool forced = false) { return run(job(), mail, forced); }
    void pointAt(const SmtpPeer& peer)
    {
        net.mail.MailServer = QStringLiteral("127.0.0.1:%1").arg(peer.port());
    }
    QString attachment(const QString& name, const QByteArray& data)
    {
        QFile f(tmp.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return tmp.filePath(name);
    }

    bool fullystarted = true, lanClient = false, forced = false;
    int mailSeconds = 45;  // the mail's time the job gives the component
    RunState run_{fullystarted};
    JobRules rules;
    HeldJob ftp, weather;  // an FTP upload and a weather-network upload, running while held
    AlarmState alarm;
    InternetSettings net;
    ProgramLogSettings logs;
    DisplaySettings display;
    CurrentConditions cc;
    RecordingDesk desk;
    ScriptedConnection connection;
    platform::MailSender sender;
    QStringList followUp;
    QTemporaryDir tmp;
    InstalledClock installed_;  // the program's clock while the test runs
    FakeClock& fakeClock = installed_.clock;
    std::unique_ptr<MailJob> job_;
    QList<Job::Outcome> ended;      // the job's finished signals: its queue worked through
    QList<MailOutcome> results;     // what became of each mail asked for through ask()
};

// Mails as the builders stamp them, with the reading's time and date.
const QString Time = QStringLiteral("18:05:09");
const QString Date = QStringLiteral("December  13");
const OutgoingMail data{MailKind::Data, QStringLiteral("data body\r\n"), Time, Date};
const OutgoingMail alarmMail{MailKind::Alarm, QStringLiteral("alarm body\r\n"), Time, Date};
const OutgoingMail coMail{MailKind::Changeover, QStringLiteral("changeover body\r\n"), Time, Date};

TEST_F(MailJobTest, DeclinesAndDeferrals)
{
    struct Case {
        const char* name;
        std::function<void(MailJobTest&)> setup;
        OutgoingMail mail;
        MailOutcome outcome;
        bool revisit;
    };
    auto noConnection = [](MailJobTest& t) { t.connection.connected = false; };
    const Case cases[] = {
        {"before start-up", [](MailJobTest& t) { t.fullystarted = false; }, data, MailOutcome::Declined, false},
        {"LAN client", [](MailJobTest& t) { t.lanClient = true; }, data, MailOutcome::Declined, false},
        {"closing", [](MailJobTest& t) { t.run_.ProgramClosing = true; }, alarmMail, MailOutcome::Declined, false},
        {"alarm already mailed", [](MailJobTest& t) { t.alarm.AlarmMailSent = true; }, alarmMail,
         MailOutcome::Declined, false},
        {"alarm mailed does not stop a data mail",
         [&](MailJobTest& t) { t.alarm.AlarmMailSent = true; noConnection(t); }, data, MailOutcome::NoConnection,
         false},
        {"during an FTP upload", [](MailJobTest& t) { t.ftp.hold(); }, data, MailOutcome::Deferred, true},
        {"changeover mail during an FTP upload", [](MailJobTest& t) { t.ftp.hold(); }, coMail, MailOutcome::Deferred,
         true},
        {"during a network upload", [](MailJobTest& t) { t.weather.hold(); }, alarmMail, MailOutcome::Deferred, true},
        {"mail off: data", [](MailJobTest& t) { t.net.mail.EMailEn = false; }, data, MailOutcome::NotSending, false},
        {"mail off: changeover", [](MailJobTest& t) { t.net.mail.EMailEn = false; }, coMail, MailOutcome::NotSending,
         false},
        {"mail off: alarm still goes", [&](MailJobTest& t) { t.net.mail.EMailEn = false; noConnection(t); }, alarmMail,
         MailOutcome::NoConnection, false},
        {"mail off: forced goes",
         [&](MailJobTest& t) { t.net.mail.EMailEn = false; t.forced = true; noConnection(t); }, data,
         MailOutcome::NoConnection, false},
        {"mail off: forced while FTP's notice shows",
         [](MailJobTest& t) {
             t.net.mail.EMailEn = false;
             t.forced = true;
             t.desk.status = "Performing a forced ftp upload";
         },
         data, MailOutcome::NotSending, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fullystarted = true;
        run_.ProgramClosing = lanClient = forced = false;
        ftp.release();
        weather.release();
        rules = JobRules{};
        alarm = AlarmState{};
        net.mail.EMailEn = true;
        desk = RecordingDesk{};
        connection = ScriptedConnection{};
        c.setup(*this);
        MailJob& j = job();
        EXPECT_EQ(run(j, c.mail, forced), c.outcome);
        EXPECT_EQ(rules.owed(LongJob::Mail), c.revisit);
        EXPECT_EQ(j.deferred().size(), c.revisit ? 1 : 0);
        EXPECT_FALSE(mailing());
        if (c.outcome != MailOutcome::NoConnection) {
            EXPECT_TRUE(desk.lines.isEmpty());
            EXPECT_TRUE(desk.timerEvents().isEmpty());
        }
    }
}

TEST_F(MailJobTest, NoConnection)
{
    connection.connected = false;
    EXPECT_EQ(run(data), MailOutcome::NoConnection);
    EXPECT_EQ(connection.calls, QStringList({"IsConnected", "IsConnected", "CheckInternet", "HangUpDialUp"}));
    EXPECT_EQ(desk.lines, QStringList{" Email send failed: Unable to connect to Internet"});
    EXPECT_EQ(desk.standing.value(job::Email), desk.lines[0]);
    ASSERT_EQ(desk.balloons.size(), 1);
    EXPECT_EQ(desk.balloons[0].title, "Email Error");
    EXPECT_EQ(desk.balloons[0].text, "Ostrel was unable to send Email!");
    EXPECT_EQ(desk.balloons[0].anchor, Anchor::TxtHeatInd);
    EXPECT_EQ(desk.balloons[0].closeAfterMs, 10000);
    EXPECT_TRUE(desk.timerEvents().isEmpty());
    EXPECT_FALSE(mailing());

    // Dial-up on and dialling does not connect: no reachability test.
    connection = ScriptedConnection{};
    connection.connected = false;
    net.dialup.Dial = true;
    EXPECT_EQ(run(data), MailOutcome::NoConnection);
    EXPECT_EQ(connection.calls, QStringList({"IsConnected", "DialUp", "IsConnected", "HangUpDialUp"}));
}

TEST_F(MailJobTest, DataMailArrivesWithItsHeadersBodyAndAttachments)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    const QString text = attachment("wxtext.txt", "Wind 5 mph\r\n");
    net.mail.MailTo = "owner@example.org;second@example.org";
    net.mail.Mailcc = "copy@example.org";
    net.mail.MailBcc = "hidden@example.org";
    net.mail.MailAttach = text + ";" + tmp.filePath("missing.jpg");
    net.ftp.FTPen = true;
    net.weathernet.WUactive = true;
    EXPECT_EQ(run(data), MailOutcome::Sent);

    ASSERT_EQ(peer.messageCount(), 1);
    const QJsonObject rec = peer.record(1);
    EXPECT_EQ(rec["from"].toString(), "station@example.org");
    EXPECT_EQ(recipients(rec), QStringList({"owner@example.org", "second@example.org", "copy@example.org",
                                       "hidden@example.org"}));
    EXPECT_EQ(header(rec, "From"), "Ostrel_Automatic_Weather_Email <station@example.org>");
    EXPECT_EQ(header(rec, "To"), "owner@example.org, second@example.org");
    EXPECT_EQ(header(rec, "Cc"), "copy@example.org");
    EXPECT_EQ(header(rec, "Bcc"), "<none>");
    EXPECT_EQ(header(rec, "Subject"), "Weather Data 18:05:09 December  13");
    const QJsonArray parts = rec["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(QByteArray::fromBase64(parts[0].toObject()["data"].toString().toLatin1()), "data body\r\n");
    EXPECT_EQ(parts[1].toObject()["filename"].toString(), "wxtext.txt");
    EXPECT_EQ(QByteArray::fromBase64(parts[1].toObject()["data"].toString().toLatin1()), "Wind 5 mph\r\n");

    ASSERT_EQ(desk.lines.size(), 3);
    EXPECT_EQ(desk.lines[0], " Email send success");
    EXPECT_TRUE(desk.lines[1].startsWith(" Email attachment not sent: " + tmp.filePath("missing.jpg")));
    EXPECT_EQ(desk.lines[2], " Email attachment sent: " + QFileInfo(text).canonicalFilePath());
    ASSERT_EQ(desk.balloons.size(), 1);
    EXPECT_EQ(desk.balloons[0].title, "Email success");
    EXPECT_EQ(desk.balloons[0].icon, "i");
    // The link watchdog and the output timers run on: none is stopped; the
    // send's end starts the watchdog, the FTP schedule and the alarm display.
    EXPECT_EQ(desk.events, QStringList({"lamp 1 on", "lamp 1 off", "start TimComFail", "start TimerFTP",
                                        "start TimAlarm"}));
    EXPECT_FALSE(mailing());
    EXPECT_TRUE(followUp.isEmpty());
}

TEST_F(MailJobTest, SuccessSwitchesAndTheFollowUp)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    logs.mlogmail = false;
    display.NoMailPop = true;
    net.mail.EMailToo = true;
    net.dialup.Hangup = true;

    // An alarm mail never runs the follow-up; its subject is the alarm's.
    alarm.IsAlarmMail = true;
    EXPECT_EQ(run(alarmMail), MailOutcome::Sent);
    EXPECT_TRUE(followUp.isEmpty());
    EXPECT_FALSE(alarm.IsAlarmMail);
    EXPECT_EQ(header(peer.record(1), "Subject"), "Weather Alarm 18:05:09 December  13");

    EXPECT_EQ(run(coMail), MailOutcome::Sent);
    EXPECT_EQ(followUp, QStringList({"lockDialogs", "AutoGenreport", "genhtml", "FTPupload"}));
    EXPECT_EQ(header(peer.record(2), "Subject"), "Weather Data 18:05:09 December  13");

    // A forced send runs no follow-up; with hang-up ticked it asks for one.
    followUp.clear();
    EXPECT_EQ(run(data, true), MailOutcome::Sent);
    EXPECT_TRUE(followUp.isEmpty());
    EXPECT_TRUE(connection.calls.contains("HangUpDialUp"));
    EXPECT_EQ(desk.statusShows, QStringList{mailtext::ForcedSend});

    EXPECT_TRUE(desk.lines.isEmpty());     // success not logged
    EXPECT_TRUE(desk.balloons.isEmpty());  // nor shown
    EXPECT_EQ(peer.messageCount(), 3);
}

TEST_F(MailJobTest, KindTravelsWithEachMail)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    // An alarm mail meets a weather-network upload and waits.
    MailJob& j = job();
    weather.hold();
    alarm.IsAlarmMail = true;
    EXPECT_EQ(run(j, alarmMail), MailOutcome::Deferred);
    // The block processing marks the alarm as mailed whatever became of it.
    alarm.AlarmMailSent = true;
    weather.release();
    // The next data mail is a data mail.
    EXPECT_EQ(run(j, data), MailOutcome::Sent);
    EXPECT_EQ(header(peer.record(1), "Subject"), "Weather Data 18:05:09 December  13");
    // The mail's re-run (at the end of a changeover check) repeats the alarm
    // mail as the alarm mail it is, from the event loop.
    ended.clear();
    rules.takeTurns([&](LongJob which, bool owed) {
        if (owed)
            rules.rerun(which);
    });
    EXPECT_TRUE(mailing());
    EXPECT_EQ(peer.messageCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, HungMs));
    EXPECT_EQ(ended, QList<Job::Outcome>{Job::Outcome::Done});
    ASSERT_EQ(peer.messageCount(), 2);
    EXPECT_EQ(header(peer.record(2), "Subject"), "Weather Alarm 18:05:09 December  13");
    EXPECT_TRUE(j.deferred().isEmpty());
    EXPECT_FALSE(rules.owed(LongJob::Mail));

    // An alarm mail that fails for want of a connection leaves nothing behind.
    connection.connected = false;
    alarm.AlarmMailSent = false;
    EXPECT_EQ(run(j, alarmMail), MailOutcome::NoConnection);
    connection.connected = true;
    EXPECT_EQ(run(j, coMail), MailOutcome::Sent);
    EXPECT_EQ(header(peer.record(3), "Subject"), "Weather Data 18:05:09 December  13");
}

TEST_F(MailJobTest, FailuresAreReportedAndLogged)
{
    SmtpPeer peer({QStringLiteral("refused")});
    ASSERT_TRUE(peer.ok());
    const QString refusal = QStringLiteral("550 5.1.1 <refused@example.org>: Recipient address rejected");
    const struct {
        const char* name;
        QString server;
        QString to;
        QString explanation;
        QStringList after;  // the lines after the failure's
    } cases[] = {
        {"550 for the only recipient", QStringLiteral("127.0.0.1:%1").arg(peer.port()), "refused@example.org",
         refusal, {" Email recipient refused: refused@example.org: " + refusal}},
        {"closed port", QStringLiteral("127.0.0.1:%1").arg(closedPort()), "owner@example.org", "onnect", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desk = RecordingDesk{};
        net.mail.MailServer = c.server;
        net.mail.MailTo = c.to;
        net.mail.EMailToo = true;  // the follow-up still runs after a failure
        followUp.clear();
        EXPECT_EQ(run(data), MailOutcome::Failed);
        ASSERT_EQ(desk.lines.size(), 1 + c.after.size());
        EXPECT_EQ(desk.lines.mid(1), c.after);
        EXPECT_TRUE(desk.lines[0].startsWith(" Email send failed: ")) << desk.lines[0].toStdString();
        EXPECT_TRUE(desk.lines[0].contains(c.explanation)) << desk.lines[0].toStdString();
        EXPECT_EQ(desk.standing.value(job::Email), desk.lines[0]);  // stands on the main window
        ASSERT_EQ(desk.balloons.size(), 1);
        EXPECT_EQ(desk.balloons[0].text, "Ostrel was unable to send Email");
        EXPECT_EQ(desk.balloons[0].anchor, Anchor::TxtWindChill);
        EXPECT_EQ(desk.balloons[0].closeAfterMs, 5000);
        EXPECT_EQ(followUp.size(), 4);
        EXPECT_FALSE(mailing());
        EXPECT_TRUE(desk.timerEvents().endsWith("start TimAlarm"));
    }
    EXPECT_EQ(peer.messageCount(), 0);
    // The next mail that goes out takes the failure away; a refused copy
    // address costs the owner nothing but its line.
    net.mail.MailServer = QStringLiteral("127.0.0.1:%1").arg(peer.port());
    net.mail.MailTo = QStringLiteral("owner@example.org");
    net.mail.Mailcc = QStringLiteral("refused@example.org");
    net.mail.EMailToo = false;
    desk = RecordingDesk{};
    EXPECT_EQ(run(data), MailOutcome::Sent);
    EXPECT_TRUE(desk.standing.isEmpty());
    EXPECT_EQ(desk.lines.filter(" refused"), QStringList{" Email recipient refused: refused@example.org: " + refusal});
    ASSERT_EQ(peer.messageCount(), 1);
    EXPECT_EQ(recipients(peer.record(1)), QStringList{"owner@example.org"});
}

TEST_F(MailJobTest, TimersKeepRunningWhileAMailGoesOut)
{
    SmtpPeer slow(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 0.6});
    ASSERT_TRUE(slow.ok());
    pointAt(slow);
    int ticks = 0;
    QTimer station;
    QObject::connect(&station, &QTimer::timeout, [&] { ++ticks; });
    station.start(20);
    MailJob& j = job();
    EXPECT_EQ(ask(j, data), MailOutcome::Queued);
    EXPECT_EQ(slow.messageCount(), 0);  // the request only queued it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, HungMs));
    EXPECT_EQ(results, QList<MailOutcome>{MailOutcome::Sent});
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(slow.messageCount(), 1);
}

TEST_F(MailJobTest, RecipientLists)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    const struct {
        QString to, cc, bcc;
        QStringList envelope;
        QString toHeader, ccHeader;
        QStringList refused{};
    } cases[] = {
        {"a@example.org", "null", "null", {"a@example.org"}, "a@example.org", "<none>"},
        {" a@example.org ; b@example.org;", " null ", "NULL@example.org",
         {"a@example.org", "b@example.org", "NULL@example.org"}, "a@example.org, b@example.org", "<none>"},
        // Only the exact word means none: "Null" is a copy list, which holds
        // no address, and is said so.
        {"a@example.org", "Null", "null", {"a@example.org"}, "a@example.org", "<none>",
         {" Email recipient refused: Null: cannot be read as an address"}},
        {"a@example.org", "c@example.org;d@example.org", "e@example.org;f@example.org",
         {"a@example.org", "c@example.org", "d@example.org", "e@example.org", "f@example.org"}, "a@example.org",
         "c@example.org, d@example.org"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        net.mail.MailTo = c.to;
        net.mail.Mailcc = c.cc;
        net.mail.MailBcc = c.bcc;
        desk.lines.clear();
        ASSERT_EQ(run(data), MailOutcome::Sent);
        EXPECT_EQ(desk.lines.filter("refused"), c.refused);
        const QJsonObject rec = peer.record(++n);
        EXPECT_EQ(recipients(rec), c.envelope);
        EXPECT_EQ(header(rec, "To"), c.toHeader);
        EXPECT_EQ(header(rec, "Cc"), c.ccHeader);
        EXPECT_EQ(header(rec, "Bcc"), "<none>");
    }
}

// The log states what went: a server that could not be asked whether it
// offers SMTPUTF8 (its connection dropped at the greeting) is not taken for
// one that does not, each address left out is named with its reason, and the
// success line counts them.
TEST_F(MailJobTest, TheSuccessLineClaimsNoMoreThanWent)
{
    SmtpPeer peer(SmtpPeer::Options{.smtpUtf8 = true, .dropFirst = true});
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    logs.mlogmail = true;
    net.mail.MailTo = QStringLiteral("j\u00fcrgen@example.org; owner@example.org");
    net.mail.Mailcc = "not an address";
    ASSERT_EQ(run(data), MailOutcome::Sent);
    EXPECT_EQ(recipients(peer.record(1)), QStringList{"owner@example.org"});
    EXPECT_EQ(desk.lines,
              (QStringList{" Email send success; 2 recipients left out",
                           " Email recipient refused: not an address: cannot be read as an address",
                           QStringLiteral(" Email recipient refused: j\u00fcrgen@example.org: not ASCII, and the server "
                                          "could not be asked whether it offers SMTPUTF8 (the server dropped the "
                                          "connection)")}));
}

// A server that takes the connection and never says a word holds a mail no
// longer than the mail's time, the question whether it offers SMTPUTF8
// included: the question waits out the time, and the send, left with none
// of it, fails without a second connection. The failure is logged with the
// reason of the address left out. (A slow server that answers every step in
// time still takes the mail: SlowMailProcess.)
TEST_F(MailJobTest, AServerThatNeverAnswersFailsTheMailWithinItsTime)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.nextPendingConnection())  // kept open, never answered
            ++connections;
    });
    net.mail.MailServer = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    net.mail.MailTo = QStringLiteral("j\u00fcrgen@example.org; owner@example.org");
    mailSeconds = 3;
    EXPECT_EQ(run(data), MailOutcome::Failed);
    EXPECT_EQ(desk.lines,
              (QStringList{" Email send failed: No answer from the server in 3 s",
                           QStringLiteral(" Email recipient refused: j\u00fcrgen@example.org: not ASCII, and the server "
                                          "could not be asked whether it offers SMTPUTF8 (no answer in 3 s)")}));
    EXPECT_EQ(desk.balloons.size(), 1);
    EXPECT_EQ(connections, 1);
}

// Addresses typed in a name do not count as recipients left out: the success
// line counts the entries and pieces that reached no one, and the addresses
// in names are named on lines of their own.
TEST_F(MailJobTest, TheSuccessLineCountsRecipientsNotTheirNames)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    logs.mlogmail = true;
    net.mail.MailTo = QStringLiteral("\"john@work, home\" <j@example.org>; Bob (bob@home) <b@example.org>, x@");
    net.mail.Mailcc = QStringLiteral("\"Smith, John\"\r\n <s@example.org>");
    ASSERT_EQ(run(data), MailOutcome::Sent);
    EXPECT_EQ(recipients(peer.record(1)), (QStringList{"j@example.org", "b@example.org", "s@example.org"}));
    EXPECT_EQ(header(peer.record(1), "Cc"), "\"Smith, John\" <s@example.org>");
    EXPECT_EQ(desk.lines, (QStringList{" Email send success; 1 recipient left out",
                                       " Email recipient refused: x@: cannot be read as an address",
                                       " Email address not sent to: john@work: only in the name of j@example.org",
                                       " Email address not sent to: bob@home: only in the name of b@example.org"}));
}

// "null" (trimmed, exact) in the attachment field means no attachment, as
// for the cc and bcc lists: nothing is attached and nothing is logged.
TEST_F(MailJobTest, AttachmentNullMeansNone)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    const struct {
        QString attach;
        QStringList lines;
    } cases[] = {
        {"null", {}},
        {" null ", {}},
        {"", {}},
        {"Null", {" Email attachment not sent: Null"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attach.toStdString());
        desk.lines.clear();
        net.mail.MailAttach = c.attach;
        ASSERT_EQ(run(data), MailOutcome::Sent);
        EXPECT_EQ(peer.record(++n)["parts"].toArray().size(), 1);
        QStringList attachLines = desk.lines.filter("attachment");
        for (QString& l : attachLines)
            l = l.section(QLatin1Char(':'), 0, 1);
        EXPECT_EQ(attachLines, c.lines);
    }
}

// Mails asked for while one goes out wait behind it and go out after it, in
// the order asked, each as what it is; a newer waiting mail of a kind replaces
// the older one (whose caller is told it was dropped). The job runs until the
// last has ended.
TEST_F(MailJobTest, MailsAskedForDuringASendFollowIt)
{
    SmtpPeer slow(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 0.5});
    ASSERT_TRUE(slow.ok());
    pointAt(slow);
    MailJob& j = job();
    EXPECT_EQ(ask(j, data), MailOutcome::Queued);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.dataReceived(); }, HungMs));  // the first is on the wire
    EXPECT_EQ(ask(j, coMail), MailOutcome::Queued);
    EXPECT_EQ(ask(j, alarmMail), MailOutcome::Queued);
    const OutgoingMail newer{MailKind::Changeover, QStringLiteral("newer changeover body\r\n"), Time, Date};
    EXPECT_EQ(ask(j, newer), MailOutcome::Queued);
    EXPECT_EQ(results, QList<MailOutcome>{MailOutcome::Declined});  // the older changeover mail
    EXPECT_EQ(j.pending(), 3);
    bool busyThroughout = true;
    QObject::connect(j.current(), &Job::finished, [&] { busyThroughout = busyThroughout && mailing(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, HungMs));
    EXPECT_EQ(results, QList<MailOutcome>({MailOutcome::Declined, MailOutcome::Sent, MailOutcome::Sent,
                                           MailOutcome::Sent}));
    EXPECT_EQ(ended, QList<Job::Outcome>{Job::Outcome::Done});  // once, after the last
    EXPECT_TRUE(busyThroughout);
    EXPECT_FALSE(mailing());
    EXPECT_EQ(j.pending(), 0);
    ASSERT_EQ(slow.messageCount(), 3);
    auto body = [&](int n) {
        return QByteArray::fromBase64(slow.record(n)["parts"].toArray()[0].toObject()["data"].toString().toLatin1());
    };
    EXPECT_EQ(body(1), "data body\r\n");
    EXPECT_EQ(body(2), "alarm body\r\n");
    EXPECT_EQ(body(3), "newer changeover body\r\n");
    EXPECT_TRUE(header(slow.record(2), "Subject").startsWith("Weather Alarm "));
    EXPECT_TRUE(header(slow.record(3), "Subject").startsWith("Weather Data "));
}

// A forced send waits for the status message on show to close, then shows
// its own and sends.
TEST_F(MailJobTest, AForcedSendWaitsForTheStatusWindow)
{
    SmtpPeer peer;
    ASSERT_TRUE(peer.ok());
    pointAt(peer);
    desk.statusShown = true;
    desk.status = QStringLiteral("Something else");
    MailJob& j = job();
    EXPECT_EQ(ask(j, data, true), MailOutcome::Queued);
    ASSERT_TRUE(QTest::qWaitFor([&] { return j.current() && j.current()->running(); }, HungMs));
    EXPECT_EQ(j.current()->step(), "waiting for the status window");
    EXPECT_TRUE(desk.statusShows.isEmpty());
    EXPECT_TRUE(connection.calls.isEmpty());
    desk.closeStatus();
    EXPECT_EQ(desk.statusShows, QStringList{mailtext::ForcedSend});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, HungMs));
    EXPECT_EQ(results, QList<MailOutcome>{MailOutcome::Sent});
    EXPECT_EQ(peer.messageCount(), 1);
}

// The exit abandons the job: the send under way is cancelled with its line,
// the waiting mails are dropped, and nothing of the job runs afterwards.
TEST_F(MailJobTest, AbandonEndsTheJob)
{
    SmtpPeer slow(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 3.0});
    ASSERT_TRUE(slow.ok());
    pointAt(slow);
    MailJob& j = job();
    EXPECT_EQ(ask(j, data), MailOutcome::Queued);
    EXPECT_EQ(ask(j, alarmMail), MailOutcome::Queued);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.Busy(); }, HungMs));
    j.abandon();
    EXPECT_FALSE(mailing());
    EXPECT_EQ(j.pending(), 0);
    EXPECT_EQ(desk.lines, QStringList{" Email send failed: The send was cancelled"});
    EXPECT_TRUE(desk.events.endsWith("lamp 1 off"));
    EXPECT_EQ(ended, QList<Job::Outcome>{Job::Outcome::Abandoned});
    // The component's outcome event comes with the end of the aborted
    // transfer: the job takes nothing from it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sender.Busy(); }, HungMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ended.size(), 1);
    EXPECT_EQ(desk.lines.size(), 1);
    EXPECT_TRUE(desk.balloons.isEmpty());
    EXPECT_EQ(slow.messageCount(), 0);
}

}  // namespace
