// The e-mails of the running program against an SMTP server on loopback:
// station blocks through the block pipeline send the data mail at a listed
// time, the alarm mail of an alarm they raise and the changeover mail of the
// day they end; each arrives with its sender, envelope, headers, body and
// attachment. A refused recipient and a closed port give the failure line
// and notice; a mail that meets another job goes out later as what it is,
// and one after a failed upload at once; the serial watchdog stays quiet
// while a send runs. A block only asks for its mails: they go out from the
// event loop after its pass, while the next blocks are processed, and a mail
// asked for during a send (the changeover's during a forced one) follows it.
#include "app/InternetWiring.h"
#include "app/MailJobs.h"
#include "support/JobDoubles.h"
#include "support/ValueBoxes.h"
#include "app/Shutdown.h"
#include "netservices/InternetSettingsSave.h"
#include "netservices/MailBuilders.h"
#include "publish/FtpUpload.h"
#include "records/DayFiles.h"
#include "support/MailingStationPc.h"
#include "support/StationProgramFixture.h"
#include "support/LoopbackFtpAccount.h"
#include "support/NetPeers.h"
#include "support/Peers.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

using stationtest::Block;

namespace {

const QString Sender = QStringLiteral("station@wx.example.org");

class MailRunning : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        prepareMailingStationPc(*p);
        MailSettings& m = mail();
        m.MailMyAddr = Sender;
        m.MailTo = QStringLiteral("one@example.org; two@example.org");
        m.Mailcc = QStringLiteral("copy@example.org");
        m.MailBcc = QStringLiteral("hidden@example.org");
        m.EMailEn = true;
    }

    MailSettings& mail() { return p->settings.internet.mail; }
    void useServer(const QString& hostPort) { mail().MailServer = hostPort; }
    void useServer(const SmtpPeer& peer) { useServer(QStringLiteral("127.0.0.1:%1").arg(peer.port())); }

    // The pages' upload to the loopback account the FTP peers here serve,
    // ticked or not, at the given port.
    void useFtpAccount(bool enabled, quint16 port)
    {
        useLoopbackFtpAccount(p->settings.internet.ftp, enabled);
        p->publishing.XTFtp1.ServerPort = port;
    }

    void writeFile(const QString& name, const QByteArray& data)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    Block blockAt(const QDateTime& t, Block b = Block())
    {
        clock.time = t;
        return b.date(t.date().day(), t.date().month()).time(t.time().hour(), t.time().minute(), t.time().second());
    }
    // The mails asked for so far have ended.
    bool settled() const { return !p->mailJobs || p->mailJobs->job.pending() == 0; }
    void settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return settled(); }, HungMs)); }
    // A block, then the mails it asked for.
    void at(const QDateTime& t, Block b = Block())
    {
        feedBlock(blockAt(t, b).bytes());
        settle();
    }
    void startAt(const QDateTime& t, Block b = Block()) { start(blockAt(t, b)); }

    static QString header(const QJsonObject& rec, const QString& name, const char* kind = "headers")
    {
        for (const QJsonValue& h : rec.value(QLatin1String(kind)).toArray())
            if (h.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return h.toArray().at(1).toString();
        return QStringLiteral("<none>");
    }
    static QByteArray partData(const QJsonObject& rec, int i)
    {
        return QByteArray::fromBase64(rec.value("parts").toArray().at(i).toObject().value("data").toString().toLatin1());
    }
    static QString partField(const QJsonObject& rec, int i, const char* field)
    {
        return rec.value("parts").toArray().at(i).toObject().value(field).toString();
    }
    QString subjectNow(const QString& head) const { return head + timeBoxText(p->stationLink) + " " + fmt::clockDate(p->stationLink.clock, p->fields.MonthNames); }

    int balloons(const QString& title, const QString& text) const
    {
        int n = 0;
        for (const BalloonNotice& b : raised)
            n += b.title == title && b.text == text;
        return n;
    }
    QStringList logged(const QString& part) const { return logLines().filter(part); }
};

QDateTime t(int h, int mi, int s)
{
    return QDateTime(QDate(2026, 12, 14), QTime(h, mi, s));
}

// The listed-time data mail: sender name and address, To and Cc headers,
// Bcc only in the envelope, the subject of the reading's time and date, the
// body from the template with the short summary, the attachment.
TEST_F(MailRunning, DataMailAtAListedTime)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    writeFile("mail_template.txt", "Report at ~~WEBTIMENOW~~\r\n~~WEBSMSHDRM~~End\r\n");
    writeFile("report.txt", "attached report\n");
    mail().MailAttach = file("report.txt");
    mail().MailList = {QStringLiteral("12:01")};
    p->settings.log.mlogmail = true;

    startAt(t(12, 0, 40));
    at(t(12, 0, 50), Block().outTemp(21.5).outHumidity(45).pressure(1013));
    EXPECT_EQ(smtp.messageCount(), 0);
    at(t(12, 1, 5), Block().outTemp(21.5).outHumidity(45).pressure(1013));
    ASSERT_EQ(smtp.messageCount(), 1);
    at(t(12, 1, 9), Block().outTemp(21.5).outHumidity(45).pressure(1013));  // the same minute: once
    ASSERT_EQ(smtp.messageCount(), 1);

    const QJsonObject rec = smtp.record(1);
    EXPECT_EQ(rec.value("from").toString(), Sender);
    EXPECT_EQ(recipients(rec), (QStringList{"one@example.org", "two@example.org", "copy@example.org", "hidden@example.org"}));
    EXPECT_EQ(header(rec, "From"), "Ostrel_Automatic_Weather_Email <" + Sender + ">");
    EXPECT_EQ(header(rec, "To"), "one@example.org, two@example.org");
    EXPECT_EQ(header(rec, "Cc"), "copy@example.org");
    EXPECT_EQ(header(rec, "Bcc"), "<none>");
    EXPECT_EQ(header(rec, "Subject"), "Weather Data 12:01:05 " + fmt::clockDate(p->stationLink.clock, p->fields.MonthNames));
    EXPECT_FALSE(fmt::clockDate(p->stationLink.clock, p->fields.MonthNames).isEmpty());

    const QString summary = netservices::SMSmsg(p->stationLink.clock, p->stationLink.cc, p->publishing.upload.dsection);
    EXPECT_TRUE(summary.startsWith("T:+21.5C H:45% B:1013mB,")) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith("OTL 12:01\r\n" + QString(52, '*') + "\r\n")) << summary.toStdString();
    ASSERT_EQ(rec.value("parts").toArray().size(), 2);
    EXPECT_EQ(QString::fromUtf8(partData(rec, 0)), "Report at 12:01:05\r\n" + summary + "End\r\n");
    EXPECT_EQ(partField(rec, 1, "filename"), "report.txt");
    EXPECT_EQ(partData(rec, 1), "attached report\n");

    EXPECT_EQ(logged(" Email send success").size(), 1);
    EXPECT_EQ(logged(" Email attachment sent: ").size(), 1);
    EXPECT_EQ(balloons("Email success", "Email was sent successfully"), 1);
    EXPECT_FALSE(p->mailJobs->job.running());
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::Mail]);
}

// A Mail To of 100 addresses (over 2,100 characters) as the Internet
// dialog's Done stores it, read back by the configuration's load as at a
// fresh start: every address typed gets the mail, and no address that was
// not typed.
TEST_F(MailRunning, AHundredAddressesGoWholeThroughTheSettingsFile)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    QStringList typed;
    for (int i = 0; i < 100; ++i)
        typed << QStringLiteral("friend%1@example.org.au").arg(i);
    InternetSettings dialog = p->settings.internet;
    dialog.mail.MailTo = typed.join(';');
    dialog.mail.MailList = {QStringLiteral("12:01")};
    ASSERT_GT(dialog.mail.MailTo.size(), 2100);
    const netservices::DoneResult done =
        netservices::Done(p->IniFile, dialog, p->netServices.creds, {});
    ASSERT_TRUE(done.saved) << done.message.toStdString();

    p->settings.internet = InternetSettings{};  // what a fresh start holds before its load
    loadInternetSettings(*p);
    EXPECT_EQ(mail().MailTo, typed.join(';'));
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(recipients(smtp.record(1)), (typed + QStringList{"copy@example.org", "hidden@example.org"}));
    EXPECT_TRUE(logged(" Email recipient refused: ").isEmpty());
}

// An alarm raised by the blocks is mailed once with the alarm subject and the
// alarm template; the data mail after it is a data mail again.
TEST_F(MailRunning, AlarmMailFromTheBlocksAlarm)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().Mailcc = mail().MailBcc = QStringLiteral(" null ");
    mail().MailList = {QStringLiteral("12:02")};
    writeFile("mail_alm_template.txt", "~~WEBMLTITLE~~Alarm at ~~WEBTIMENOW~~\r\n");
    writeFile("mail_template.txt", "Data at ~~WEBTIMENOW~~\r\n");
    p->alarmSettings.chkAlarmMail = true;
    p->alarmSettings.chkARainAm = true;
    p->alarmSettings.ARainAm = 5;

    startAt(t(12, 0, 0), Block().rainCounter(1000));
    at(t(12, 0, 10), Block().rainCounter(1000));
    EXPECT_EQ(smtp.messageCount(), 0);
    at(t(12, 0, 20), Block().rainCounter(1006));
    at(t(12, 0, 30), Block().rainCounter(1007));
    ASSERT_TRUE(p->stationLink.alarm.AlarmCondition);
    ASSERT_EQ(smtp.messageCount(), 1);
    at(t(12, 0, 40), Block().rainCounter(1007));  // the standing alarm is mailed once
    EXPECT_EQ(smtp.messageCount(), 1);

    const QJsonObject alarm = smtp.record(1);
    EXPECT_EQ(recipients(alarm), (QStringList{"one@example.org", "two@example.org"}));
    EXPECT_EQ(header(alarm, "Cc"), "<none>");
    EXPECT_TRUE(header(alarm, "Subject").startsWith("Weather Alarm 12:00:")) << header(alarm, "Subject").toStdString();
    const QString body = QString::fromUtf8(partData(alarm, 0));
    EXPECT_TRUE(body.startsWith("Automatic ALARM email from Ostrel 2.02\r\n")) << body.toStdString();
    EXPECT_TRUE(body.contains("Alarm at 12:00:")) << body.toStdString();
    EXPECT_FALSE(p->stationLink.alarm.IsAlarmMail);

    at(t(12, 2, 5), Block().rainCounter(1007));
    ASSERT_EQ(smtp.messageCount(), 2);
    EXPECT_EQ(header(smtp.record(2), "Subject"), subjectNow("Weather Data "));
    EXPECT_EQ(QString::fromUtf8(partData(smtp.record(2), 0)), "Data at 12:02:05\r\n");
}

// The changeover mail is built before the day is closed and sent once after
// the work, however many "CHANGE" entries there are, with the data subject.
TEST_F(MailRunning, ChangeoverMailOnceAfterTheWork)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("*CHANGE*"), QStringLiteral("07:00"), QStringLiteral("*CHANGE*")};
    writeFile("mail_co_template.txt", "Day ended at ~~WEBTIMENOW~~, top ~~WEBTTMPMAX~~\r\n");
    const QDateTime instant(QDate(2026, 12, 14), QTime(9, 0, 1));
    startAt(instant.addSecs(-200));
    at(instant.addSecs(-190), Block().outTemp(3.5).rainCounter(1200));
    at(instant.addSecs(-90), Block().outTemp(4.5).rainCounter(1203));
    const QString topOfTheDay = fmt::extreme(p->dayRecords.ext.today[records::Box::TempMax]);
    at(instant.addSecs(-7), Block().outTemp(4.0).rainCounter(1204));
    ASSERT_EQ(logged(" Changeover process completed successfully").size(), 1);
    ASSERT_EQ(smtp.messageCount(), 1);
    at(instant.addSecs(5), Block().outTemp(4.0).rainCounter(1204));
    EXPECT_EQ(smtp.messageCount(), 1);

    const QJsonObject rec = smtp.record(1);
    EXPECT_EQ(rec.value("from").toString(), Sender);
    EXPECT_EQ(header(rec, "Subject"), "Weather Data 08:59:54 " + fmt::clockDate(p->stationLink.clock, p->fields.MonthNames));
    const QString body = QString::fromUtf8(partData(rec, 0));
    // Built while the ended day's values were still there.
    EXPECT_TRUE(topOfTheDay.contains("4.5")) << topOfTheDay.toStdString();
    EXPECT_EQ(body, "Day ended at 08:59:54, top " + topOfTheDay + "\r\n");
    EXPECT_NE(fmt::extreme(p->dayRecords.ext.today[records::Box::TempMax]), topOfTheDay);
    EXPECT_FALSE(p->mailJobs->job.running() || p->jobRules.owed(LongJob::Mail));
}

// A start just after the changeover instant, with the stored day from before
// it: whichever path closes the day (the catch-up minute, just after it, or
// the start-up load later), it closes once and the changeover mail goes out
// once, built from the day that ended. So does a late close after a silent link.
struct MailPath {
    const char* name;
    QTime firstPass;  // the first block whose values count, on 5 March
    bool silentLink;  // the program ran before and the link fell silent at 08:59:30
    friend void PrintTo(const MailPath& m, std::ostream* os) { *os << m.name; }
};

class ChangeoverMailPaths : public MailRunning, public ::testing::WithParamInterface<MailPath> {};

TEST_P(ChangeoverMailPaths, OneChangeoverOneMail)
{
    const MailPath& c = GetParam();
    const QDate day(2026, 3, 5);
    const QDateTime first(day, c.firstPass);
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("*CHANGE*"), QStringLiteral("*CHANGE*")};
    writeFile("mail_co_template.txt", "Day ended, top ~~WEBTTMPMAX~~\r\n");
    if (c.silentLink) {
        startAt(QDateTime(day, QTime(8, 40, 0)));
        at(QDateTime(day, QTime(8, 40, 10)), Block().outTemp(6.5));
        at(QDateTime(day, QTime(8, 59, 30)), Block().outTemp(5.0));
    } else {
        // The today file of a day stopped at 08:40.
        records::TodayFileRecord stored;
        stored.stamp = QDateTime(day, QTime(8, 40, 10));
        stored.ext.maxtemp = 6.5;
        stored.ext.maxtemptime = QStringLiteral("08:40");
        stored.ext.mintemp = 5.0;
        stored.ext.mintemptime = QStringLiteral("08:30");
        ASSERT_TRUE(records::writeTodayFile(file("ostreTDay.log"), stored));
        startAt(first.addSecs(-10));
    }
    at(first, Block().outTemp(1.0));
    at(first.addSecs(10), Block().outTemp(1.0));
    at(first.addSecs(20), Block().outTemp(1.0));
    EXPECT_EQ(logged(" Changeover process completed successfully").size(), 1);
    EXPECT_EQ(logged(" Changeover ran late").size(), c.silentLink || c.firstPass == QTime(9, 1, 1) ? 1 : 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return smtp.messageCount() > 0; }, HungMs));
    at(first.addSecs(30), Block().outTemp(1.0));
    EXPECT_EQ(smtp.messageCount(), 1);
    const QString body = QString::fromUtf8(partData(smtp.record(1), 0));
    EXPECT_EQ(body, QStringLiteral("Day ended, top +6.5 \u00B0C at 08:40\r\n"));
    EXPECT_FALSE(p->mailJobs->job.running() || p->jobRules.owed(LongJob::Mail));
}

INSTANTIATE_TEST_SUITE_P(MailRunning, ChangeoverMailPaths,
                         ::testing::Values(MailPath{"CatchUpMinuteEarly", QTime(9, 0, 7), false},
                                           MailPath{"CatchUpMinuteLate", QTime(9, 0, 30), false},
                                           MailPath{"JustAfterTheMinute", QTime(9, 1, 1), false},
                                           MailPath{"StartUpCatchUp", QTime(9, 1, 3), false},
                                           MailPath{"StartUpCatchUpLater", QTime(10, 15, 0), false},
                                           MailPath{"SilentLink", QTime(9, 1, 30), true}),
                         [](const ::testing::TestParamInfo<MailPath>& info) { return std::string(info.param.name); });

// A refused recipient costs the others nothing: the mail goes to them and a
// line names it. A mail no recipient takes, and a closed port: the failure
// notice and the log line with the server's or the transfer's explanation;
// nothing is left busy.
TEST_F(MailRunning, RefusedRecipientAndClosedPortAreReportedAndLogged)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = QStringLiteral("two@")});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01"), QStringLiteral("12:02"), QStringLiteral("12:03")};
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(recipients(smtp.record(1)), (QStringList{"one@example.org", "copy@example.org", "hidden@example.org"}));
    const QStringList refused = logged(" Email recipient refused: ");
    ASSERT_EQ(refused.size(), 1);
    EXPECT_TRUE(refused[0].endsWith(" Email recipient refused: two@example.org: 550 5.1.1 <two@example.org>: "
                                    "Recipient address rejected"))
        << refused[0].toStdString();
    EXPECT_TRUE(logged(" Email send failed: ").isEmpty());
    EXPECT_EQ(balloons("Email success", "Email was sent successfully"), 1);

    mail().MailTo = QStringLiteral("two@example.org");
    mail().Mailcc = mail().MailBcc = QStringLiteral("null");
    at(t(12, 2, 2));
    EXPECT_EQ(smtp.messageCount(), 1);
    QStringList failed = logged(" Email send failed: ");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains("550")) << failed[0].toStdString();
    EXPECT_EQ(logged(" Email recipient refused: two@example.org: 550 ").size(), 2);
    EXPECT_EQ(balloons("Email Error", "Ostrel was unable to send Email"), 1);

    useServer(QStringLiteral("127.0.0.1:%1").arg(closedPort()));
    at(t(12, 3, 2));
    failed = logged(" Email send failed: ");
    ASSERT_EQ(failed.size(), 2);
    EXPECT_GT(failed[1].size(), failed[1].indexOf("failed: ") + 10) << failed[1].toStdString();
    EXPECT_EQ(balloons("Email Error", "Ostrel was unable to send Email"), 2);
    EXPECT_EQ(balloons("Email success", "Email was sent successfully"), 1);
    EXPECT_FALSE(p->mailJobs->job.running());
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_TRUE(p->stationLink.TimAlarm.isActive());
}

// With the system reporting no connection (and no dialling), each mail asks
// the reachability test's web server first: a page lets it go out; an empty
// page or no server ends it with the notice and the log line.
TEST_F(MailRunning, OfflineTheReachabilityTestDecides)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    ReachabilityPeers servers;
    ASSERT_TRUE(servers.ok());
    mail().MailList = {QStringLiteral("12:01"), QStringLiteral("12:02"), QStringLiteral("12:03")};
    startAt(t(12, 0, 50));
    network.online = false;
    int minute = 1;
    for (const auto& c : servers.cases()) {
        SCOPED_TRACE(c.name);
        raised.clear();
        QFile::remove(file("osrprog.log"));
        p->settings.internet.dialup.NetCheckHost = c.host;
        at(t(12, minute++, 2));
        if (c.server) {
            EXPECT_EQ(c.server->requests(), QStringList{"GET /cgi-bin/timer.pl HTTP/1.1"});
        }
        if (c.goesOn) {
            EXPECT_EQ(smtp.messageCount(), 1);
            EXPECT_TRUE(logged("Unable to connect").isEmpty());
        } else {
            EXPECT_EQ(smtp.messageCount(), 0);
            EXPECT_EQ(balloons("Email Error", "Ostrel was unable to send Email!"), 1);
            EXPECT_EQ(logged(" Email send failed: ").size(), 1);
            EXPECT_EQ(logged(" Email send failed: Unable to connect to Internet").size(), 1);
        }
        EXPECT_FALSE(p->mailJobs->job.running());
    }
}

// An alarm mail and a data mail that meet a weather-network upload wait;
// the next block's changeover check sends each with its own subject.
TEST_F(MailRunning, DeferredMailsGoOutLaterAsWhatTheyAre)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    writeFile("mail_template.txt", "data\r\n");
    writeFile("mail_alm_template.txt", "alarm\r\n");
    p->alarmSettings.chkAlarmMail = true;
    startAt(t(12, 0, 50));
    HeldJob upload;  // a weather-network upload runs
    p->jobRules.attach(LongJob::WeatherNet, upload);
    upload.hold();
    p->stationLink.alarm.AlarmCondition = true;
    at(t(12, 1, 2));
    EXPECT_EQ(smtp.messageCount(), 0);
    EXPECT_TRUE(p->jobRules.owed(LongJob::Mail));
    EXPECT_EQ(p->mailJobs->job.deferred().size(), 2);

    upload.release();
    at(t(12, 1, 12));
    ASSERT_EQ(smtp.messageCount(), 2);
    QStringList subjects{header(smtp.record(1), "Subject"), header(smtp.record(2), "Subject")};
    QStringList bodies{QString::fromUtf8(partData(smtp.record(1), 0)), QString::fromUtf8(partData(smtp.record(2), 0))};
    EXPECT_EQ(bodies, (QStringList{"data\r\n", "alarm\r\n"}));
    EXPECT_TRUE(subjects[0].startsWith("Weather Data ")) << subjects[0].toStdString();
    EXPECT_TRUE(subjects[1].startsWith("Weather Alarm ")) << subjects[1].toStdString();
    EXPECT_FALSE(p->jobRules.owed(LongJob::Mail));
    EXPECT_TRUE(p->mailJobs->job.deferred().isEmpty());
}

// The send runs beside the window: while the server holds its answer, the
// program's events go on.
TEST_F(MailRunning, TheWindowKeepsRunningWhileAMailGoesOut)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 1.0});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    startAt(t(12, 0, 50));
    int ticks = 0;
    bool busyWhileTicking = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        busyWhileTicking = busyWhileTicking || p->mailJobs->job.running();
    });
    tick.start(20);
    at(t(12, 1, 2));
    tick.stop();
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_GT(ticks, 3);
    EXPECT_TRUE(busyWhileTicking);
}

// "Force Email Now" sends the data mail with mailing switched off and no
// time listed, with the forced-send notice, and brings the dialog back.
TEST_F(MailRunning, ForceEmailNowSendsTheDataMailAndBringsTheDialogBack)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().EMailEn = false;
    mail().EMailToo = true;  // not after a forced send
    writeFile("mail_template.txt", "forced at ~~WEBTIMENOW~~\r\n");
    startAt(t(12, 0, 50));
    p->windows().show(Form::OstrelFTPSetup);
    QStringList shownStatus;
    bool dialogHiddenDuringSend = false;
    p->windows().onShow = [&](Form form) {
        if (form == Form::OstrelDisplay) {
            shownStatus << p->statusWindow.Label1;
            dialogHiddenDuringSend = !p->windows().isVisible(Form::OstrelFTPSetup);
        }
    };
    ASSERT_TRUE(bool(p->netServices.internetJobs.cmdMail_Click));
    p->netServices.internetJobs.cmdMail_Click();
    EXPECT_FALSE(p->windows().isVisible(Form::OstrelFTPSetup));  // the send goes on after the click
    EXPECT_FALSE(p->buttons.fmb[1].Enabled);
    settle();

    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(header(smtp.record(1), "Subject"), subjectNow("Weather Data "));
    EXPECT_EQ(QString::fromUtf8(partData(smtp.record(1), 0)), "forced at " + fmt::clockTime(p->stationLink.clock) + "\r\n");
    EXPECT_EQ(shownStatus, QStringList{"Performing a forced email send\r\nPlease wait until sending completes\r\n"
                                       "and the Internet Settings window re-appears."});
    EXPECT_TRUE(dialogHiddenDuringSend);
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_FALSE(p->mailJobs->job.running());
    EXPECT_TRUE(p->buttons.fmb[1].Enabled);
    EXPECT_EQ(sound.played.size(), 1);
}

// Incomplete fields, a mail already going out and a changeover: no send.
TEST_F(MailRunning, ForceEmailNowChecksItsFieldsAndBusyStates)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    startAt(t(12, 0, 50));
    p->windows().show(Form::OstrelFTPSetup);

    mail().MailTo = QStringLiteral("a@b");
    mail().MailMyAddr = QStringLiteral("x");
    p->netServices.internetJobs.cmdMail_Click();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "The Your email address field has not been completed.");
    EXPECT_EQ(sound.played.size(), 1);
    EXPECT_TRUE(p->buttons.fmb[1].Enabled);

    mail().MailMyAddr = Sender;
    HeldJob mailing;  // a mail being sent
    p->jobRules.attach(LongJob::Mail, mailing);
    mailing.hold();
    p->netServices.internetJobs.cmdMail_Click();
    EXPECT_EQ(p->statusWindow.Label1, "Ostrel is currently busy sending email");
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelDisplay));
    mailing.release();
    EXPECT_EQ(sound.played.size(), 1);  // no click while it runs
    EXPECT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(smtp.messageCount(), 0);
}

// "FTP upload only when sending email": after the listed-time mail the pages
// are made and uploaded to the FTP server.
TEST_F(MailRunning, EmailTooUploadsThePagesAfterTheMail)
{
    SmtpPeer smtp;
    FtpPeer ftp({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(smtp.ok() && ftp.ok());
    useServer(smtp);
    writeIni("[FTP]\nFTPact=False\n");
    p->publishing.TimFTPTOT.setInterval(50000);  // as the main window's load gives it
    useFtpAccount(false, ftp.port());
    mail().EMailToo = true;
    mail().MailList = {QStringLiteral("12:01")};
    writeFile("myhtml.html", "<p>~~WEBTIMENOW~~</p>\r\n");
    startAt(t(12, 0, 50));
    p->stationLink.link.gotcomms = true;
    at(t(12, 1, 3));

    ASSERT_EQ(smtp.messageCount(), 1);
    QStringList sent;
    for (const auto& r : ftp.received(1))
        sent << r.name;
    ASSERT_FALSE(sent.isEmpty()) << logLines().join("\n").toStdString();
    EXPECT_EQ(sent.first(), "index.html");
    EXPECT_EQ(ftp.data("index.html"), "<p>12:01:03</p>\r\n");
    ASSERT_TRUE(QTest::qWaitFor([this] { return !publish::ftpCycle(p->publish).running(); }, HungMs));
    EXPECT_FALSE(publish::ftpCycle(p->publish).running() || p->mailJobs->job.running());
}

// Ending the program while a mail goes out cancels the send; the job ends
// without touching a released component.
TEST_F(MailRunning, ExitDuringASendCancelsIt)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 2.0});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    startAt(t(12, 0, 50));
    // The exit comes as soon as the component is sending.
    bool exited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!exited && p->netServices.poSendMail && p->netServices.poSendMail->Busy()) {
            exited = true;
            mnuExit1_Click(*p);
        }
    });
    poll.start(5);
    at(t(12, 1, 2));
    poll.stop();
    EXPECT_TRUE(exited);
    EXPECT_EQ(process.endCount, 1);
    EXPECT_FALSE(p->mailJobs->job.running());
    const QStringList failed = logged(" Email send failed: ");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].contains("cancelled")) << failed[0].toStdString();
    EXPECT_TRUE(logLines().last().endsWith(" Program stopped, normal exit")) << logLines().last().toStdString();
}

// A stop that comes after the server has accepted the mail, while the client
// still waits for the answer to its goodbye, logs the mail as sent, and the
// stop line last.
TEST_F(MailRunning, AStopAfterTheServerAcceptedTheMailLogsItAsSent)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 0, .replyDelay = 0, .quitDelay = 60});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    startAt(t(12, 0, 50));
    feedBlock(blockAt(t(12, 1, 2)).bytes());
    // The goodbye follows the server's acceptance of the message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return smtp.quitReceived(); }, HungMs));
    ASSERT_TRUE(p->netServices.poSendMail->Busy());
    mnuExit1_Click(*p);
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_FALSE(p->mailJobs->job.running());
    EXPECT_TRUE(logged(" Email send failed: ").isEmpty());
    const QStringList lines = logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" Email send success")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.last().endsWith(" Program stopped, normal exit")) << lines.last().toStdString();
}

// A server that refuses the message at its end (a policy, a size check):
// the failure line with the server's reply and the notice, never a success
// line, though the goodbye after the refusal is answered.
TEST_F(MailRunning, AMessageTheServerRefusesIsLoggedAsFailedWithItsReply)
{
    const QStringList replies{"554 5.7.1 Message refused by policy",
                              "552 5.3.4 Message size exceeds fixed maximum message size"};
    SmtpPeer policy(SmtpPeer::Options{.dataReply = replies[0]});
    SmtpPeer size(SmtpPeer::Options{.dataReply = replies[1]});
    ASSERT_TRUE(policy.ok() && size.ok());
    mail().MailList = {QStringLiteral("12:01"), QStringLiteral("12:02")};
    useServer(policy);
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    useServer(size);
    at(t(12, 2, 2));
    EXPECT_TRUE(policy.dataReceived() && size.dataReceived());
    const QStringList failed = logged(" Email send failed: ");
    ASSERT_EQ(failed.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(failed[i].endsWith(" Email send failed: The server refused the message (" + replies[i] + ")"))
            << failed[i].toStdString();
    EXPECT_TRUE(logged("success").isEmpty());
    EXPECT_EQ(balloons("Email Error", "Ostrel was unable to send Email"), 2);
    EXPECT_EQ(balloons("Email success", "Email was sent successfully"), 0);
}

// A server's refusal with characters beyond ASCII goes into the program
// log in the log's code page (Windows-1252 here): the quotes, dashes and
// euro sign as their bytes.
TEST_F(MailRunning, ARefusalKeepsItsQuotesDashesAndEuroSignInTheLog)
{
    SmtpPeer refusing(SmtpPeer::Options{
        .dataReply = QStringLiteral("554 5.7.1 M\u00FCller\u2019s \u201Cbox\u201D \u2013 5 \u20AC full"),
        .smtpUtf8 = true});
    ASSERT_TRUE(refusing.ok());
    mail().MailList = {QStringLiteral("12:01")};
    useServer(refusing);
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    ASSERT_TRUE(refusing.dataReceived());
    EXPECT_TRUE(read("osrprog.log")
                    .contains(" Email send failed: The server refused the message "
                              "(554 5.7.1 M\xFCller\x92s \x93" "box\x94 \x96 5 \x80 full)\r\n"))
        << read("osrprog.log").toStdString();
}

// A recipient's name in the settings file's 8-bit text (Windows-1252 here)
// reaches the mail as typed, and the same name typed in the dialog is saved
// as the same bytes.
TEST_F(MailRunning, ANameInTheSettingsFileReachesTheMailAsTyped)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    const QByteArray stored = "Caf\xE9 \x93" "Desk\x94 \x80 <desk@example.org>";
    const QString typed = QStringLiteral("Caf\u00E9 \u201CDesk\u201D \u20AC <desk@example.org>");
    writeIni("[FTP]\nEMailEn=True\nMailServer=127.0.0.1:" + QByteArray::number(smtp.port()) + "\nMailTo=" + stored
             + "\nMailMyAddr=station@wx.example.org\nMailcc=null\nMailBcc=null\nnumofentries=1\nMailList(0)=12:01\n");
    loadInternetSettings(*p);
    EXPECT_EQ(mail().MailTo, typed);
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(header(smtp.record(1), "To", "decoded_headers"), typed);

    mail().MailTo = typed;
    netservices::writeFtpSection(p->IniFile, p->settings.internet);
    EXPECT_TRUE(read("Ostrel.ini").contains("\r\nMailTo=" + stored + "\r\n")) << read("Ostrel.ini").toStdString();
}

// Every recipient typed gets the mail or is named in the log with the
// reason: commas between addresses, an address that needs SMTPUTF8 from a
// server without it, text that is no address. A refusal of several lines is
// logged whole, and an attachment is logged as sent only with a mail that
// went.
TEST_F(MailRunning, EveryRecipientTypedIsServedOrNamedAndRefusalsAreLoggedWhole)
{
    SmtpPeer smtp;
    SmtpPeer refusing(SmtpPeer::Options{.dataReply = "550-Message refused by the station's policy\n"
                                                     "550 See the policy page"});
    ASSERT_TRUE(smtp.ok() && refusing.ok());
    useServer(smtp);
    writeFile("report.txt", "attached report\n");
    mail().MailAttach = file("report.txt");
    mail().MailTo = QStringLiteral("one@example.org, Two <two@example.org>");
    mail().Mailcc = QStringLiteral("j\u00fcrgen@example.org; not an address");
    mail().MailBcc = QStringLiteral("null");
    mail().MailList = {QStringLiteral("12:01"), QStringLiteral("12:02")};
    p->settings.log.mlogmail = true;
    startAt(t(12, 0, 50));
    at(t(12, 1, 2));
    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(recipients(smtp.record(1)), (QStringList{"one@example.org", "two@example.org"}));
    EXPECT_EQ(header(smtp.record(1), "To"), "one@example.org, Two <two@example.org>");
    for (const char c : smtp.message(1))
        ASSERT_LT(uchar(c), 0x80);
    const QStringList refused = logged(" Email recipient refused: ");
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused[0].endsWith(" not an address: cannot be read as an address")) << refused[0].toStdString();
    EXPECT_TRUE(refused[1].endsWith(QStringLiteral(" j\u00fcrgen@example.org: not ASCII, and the server does not "
                                                   "offer SMTPUTF8")))
        << refused[1].toStdString();
    EXPECT_EQ(logged(" Email attachment sent: ").size(), 1);

    useServer(refusing);
    at(t(12, 2, 2));
    const QStringList failed = logged(" Email send failed: ");
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed[0].endsWith(" Email send failed: The server refused the message (550-Message refused by the "
                                   "station's policy / 550 See the policy page)"))
        << failed[0].toStdString();
    EXPECT_EQ(logged(" Email attachment sent: ").size(), 1);  // none for the mail that did not go
}

// An FTP cycle that fails (a closed port) leaves no job running: the
// listed-time mail after it goes out at once instead of waiting for a
// re-run that no changeover would bring.
TEST_F(MailRunning, AFailedUploadLeavesTheMailFreeToGoOut)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    writeIni("[FTP]\nFTPact=False\n");
    useFtpAccount(true, closedPort());
    mail().MailList = {QStringLiteral("12:01")};
    writeFile("myhtml.html", "<p>~~WEBTIMENOW~~</p>\r\n");
    startAt(t(12, 0, 50));
    p->stationLink.link.gotcomms = true;

    FTPupload(p->publish);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !publish::ftpCycle(p->publish).running(); }, HungMs));
    EXPECT_EQ(balloons("FTP Error", "Ostrel has encountered an FTP connection problem"), 1);
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());

    at(t(12, 1, 2));
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_FALSE(p->jobRules.owed(LongJob::Mail));
    EXPECT_TRUE(p->mailJobs->job.deferred().isEmpty());
    EXPECT_FALSE(p->mailJobs->job.running());
}

// The serial watchdog reads whether the mail job runs: while a slow send
// runs on a silent line its ticks raise no notice; once the send has ended,
// the next silent tick does.
TEST_F(MailRunning, TheSerialWatchdogStaysQuietWhileAMailGoesOut)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 1.0});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    startAt(t(12, 0, 50));
    auto commsNotices = [&] {
        int n = 0;
        for (const BalloonNotice& b : raised)
            n += b.title == "Comms Error";
        return n;
    };
    int busyTicks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!p->mailJobs->job.running())
            return;
        ++busyTicks;
        p->stationLink.link.ccheckflagb = true;  // no good record since the last tick
        emit p->stationLink.TimComFail.tick();
    });
    tick.start(20);
    at(t(12, 1, 2));
    tick.stop();
    ASSERT_EQ(smtp.messageCount(), 1);
    EXPECT_GT(busyTicks, 3);
    EXPECT_EQ(commsNotices(), 0);

    p->stationLink.link.ccheckflagb = true;
    emit p->stationLink.TimComFail.tick();
    EXPECT_EQ(commsNotices(), 1);
}

// A block asks for its mail and returns: the mail goes out from the event
// loop while a server that answers every reply late holds it, and the blocks
// that come meanwhile are each processed in full, their readings shown.
TEST_F(MailRunning, BlocksGoOnWhileASlowServerHoldsTheMail)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 0, .replyDelay = 0.5});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:01")};
    startAt(t(12, 0, 50));
    feedBlock(blockAt(t(12, 1, 0), Block().outTemp(10.0)).bytes());
    EXPECT_TRUE(p->mailJobs->job.running());  // asked for, not sent inside the pass
    EXPECT_EQ(p->stationLink.live.lampLit[StatusLamp::Mail], false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return smtp.connected(); }, HungMs));
    int blocks = 0;
    QDateTime when = t(12, 1, 0);
    while (p->mailJobs->job.running() && blocks < 200) {
        ++blocks;
        when = when.addSecs(10);
        const int temp = 10 + blocks % 60;
        feedBlock(blockAt(when, Block().outTemp(temp)).bytes());
        EXPECT_EQ(timeBoxText(p->stationLink), when.toString("HH:mm:ss"));
        EXPECT_TRUE(valueBoxText(p->stationLink, ValueBox::OutdoorTemp).contains(QString::number(temp)))
            << valueBoxText(p->stationLink, ValueBox::OutdoorTemp).toStdString();
        // The console's next record comes while the server still holds the mail.
        QTest::qWait(100);
    }
    settle();
    EXPECT_GE(blocks, 10);  // the send took at least seven late replies
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_EQ(logged(" Email send failed").size(), 0);
}

// "Force Email Now" just before the changeover with a slow server: the
// changeover runs on its block while the forced mail goes out, and its mail
// goes out once, after the forced one.
TEST_F(MailRunning, AChangeoverDuringAForcedMailSendsItsMailAfterIt)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 2.0});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("*CHANGE*")};
    writeFile("mail_template.txt", "forced\r\n");
    writeFile("mail_co_template.txt", "changeover\r\n");
    const QDateTime instant(QDate(2026, 12, 14), QTime(9, 0, 1));
    startAt(instant.addSecs(-40));
    at(instant.addSecs(-30));
    p->windows().show(Form::OstrelFTPSetup);
    p->netServices.internetJobs.cmdMail_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return smtp.dataReceived(); }, HungMs));  // the forced mail is held
    feedBlock(blockAt(instant.addSecs(-7)).bytes());
    ASSERT_EQ(logged(" Changeover process completed successfully").size(), 1);
    EXPECT_EQ(smtp.messageCount(), 0);
    EXPECT_TRUE(p->mailJobs->job.running());
    EXPECT_EQ(p->mailJobs->job.pending(), 2);
    settle();
    ASSERT_EQ(smtp.messageCount(), 2);
    EXPECT_EQ(QString::fromUtf8(partData(smtp.record(1), 0)), "forced\r\n");
    EXPECT_EQ(QString::fromUtf8(partData(smtp.record(2), 0)), "changeover\r\n");
    // Each with the time it was asked for, however long it waited.
    const QString date = fmt::clockDate(p->stationLink.clock, p->fields.MonthNames);
    EXPECT_EQ(header(smtp.record(1), "Subject"), "Weather Data 08:59:31 " + date);
    EXPECT_EQ(header(smtp.record(2), "Subject"), "Weather Data 08:59:54 " + date);
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    at(instant.addSecs(3));
    at(instant.addSecs(13));
    EXPECT_EQ(smtp.messageCount(), 2);
    EXPECT_FALSE(p->jobRules.owed(LongJob::Mail) || p->mailJobs->job.running());
}

// A data mail asked for at its listed time while a forced one is held by a
// slow server goes out after it, with the time and the tags of the moment it
// was asked for, not of the moment it went.
TEST_F(MailRunning, AMailThatWaitsKeepsItsListedTime)
{
    SmtpPeer smtp(SmtpPeer::Options{.reject = {}, .tls = false, .delay = 2.0});
    ASSERT_TRUE(smtp.ok());
    useServer(smtp);
    mail().MailList = {QStringLiteral("12:02")};
    writeFile("mail_template.txt", "Data at ~~WEBTIMENOW~~\r\n");
    startAt(t(12, 1, 40));
    at(t(12, 1, 50));
    p->windows().show(Form::OstrelFTPSetup);
    p->netServices.internetJobs.cmdMail_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return smtp.dataReceived(); }, HungMs));  // the forced mail is held
    feedBlock(blockAt(t(12, 2, 5)).bytes());  // asks for the listed mail
    EXPECT_EQ(p->mailJobs->job.pending(), 2);
    // The blocks go on while it waits.
    feedBlock(blockAt(t(12, 2, 15)).bytes());
    feedBlock(blockAt(t(12, 3, 20)).bytes());
    settle();
    ASSERT_EQ(smtp.messageCount(), 2);
    const QString date = fmt::clockDate(p->stationLink.clock, p->fields.MonthNames);
    EXPECT_EQ(header(smtp.record(1), "Subject"), "Weather Data 12:01:50 " + date);
    EXPECT_EQ(header(smtp.record(2), "Subject"), "Weather Data 12:02:05 " + date);
    EXPECT_EQ(QString::fromUtf8(partData(smtp.record(2), 0)), "Data at 12:02:05\r\n");
}

}  // namespace
