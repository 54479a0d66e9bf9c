// FTP publishing as the program runs it, against a real FTP server on
// loopback: the schedule's cycle and the forced one send every file in
// order under its remote name, the failures end with their notices and log
// lines and always give back what the cycle paused, the time-out cancels a
// server that never answers, and the window keeps running during a slow
// transfer.
#include "publish/PublishWorld.h"
#include "support/JobDoubles.h"
#include "publish/FtpWatchdog.h"
#include "support/StationProgramFixture.h"

#include "support/LoopbackFtpAccount.h"
#include "support/NetPeers.h"
#include "publish/FtpEvents.h"
#include "publish/FtpUpload.h"
#include "publish/PublishJobs.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"
#include "platform/Winsock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using stationtest::Block;

namespace {

class FtpPublishing : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        p->publishing.TimFTPTOT.setInterval(50000);  // as the main window's load gives it
        p->stationLink.TimComFail.setInterval(60000);
        p->stationLink.TimAlarm.setInterval(60000);
        FtpSettings& f = p->settings.internet.ftp;
        useLoopbackFtpAccount(f, true);
        f.FTPHours = QStringLiteral("0");
        f.FTPMins = QStringLiteral("2");
        p->settings.log.mlogftp = true;
        write("myhtml.html", "<p>~~WEBOUTTEMP~~</p>\r\n");
        write("myhtml1.html", "<p>~~WEBBAROMTR~~</p>\r\n");
        write("ostrelwap.wml", "<p>~~WEBOUTTEMP~~</p>\r\n");
        passive(true);
    }

    void passive(bool on) { writeIni(on ? "[FTP]\nFTPact=False\n" : "[FTP]\nFTPact=True\n"); }

    void useServer(quint16 port, const QString& host = QStringLiteral("127.0.0.1"))
    {
        p->publishing.XTFtp1.ServerPort = port;
        p->settings.internet.ftp.FTPServer = host;
    }

    void started()
    {
        start(Block().outTemp(-3.2).pressure(998));
        p->stationLink.link.gotcomms = true;
    }

    // Each tick, and the cycle it may start to its end.
    void ftpTicks(int n)
    {
        for (int i = 0; i < n; ++i) {
            emit p->publishing.TimerFTP.tick();
            waitCycle();
        }
    }

    // A cycle runs beside the window: it has ended once its job says so.
    void waitCycle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !publish::ftpCycle(p->publish).running(); }, HungMs));
    }
    void runCycle(FtpStart how = FtpStart::Timed)
    {
        FTPupload(p->publish, how);
        waitCycle();
    }

    // The server records a file just after it has answered for it: wait
    // until it has recorded as many as the test expects.
    QStringList names(const FtpPeer& peer, int expected) const
    {
        (void)peer.received(expected);
        return names(peer);
    }

    QStringList names(const FtpPeer& peer) const
    {
        QStringList out;
        for (const auto& r : peer.received())
            out << r.name;
        return out;
    }

    QStringList balloonTitles() const
    {
        QStringList out;
        for (const BalloonNotice& n : raised)
            out << n.title + ": " + n.text;
        return out;
    }

    // A file n minutes older than the program's clock.
    void age(const QString& name, int minutes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(clock.time.addSecs(-60 * minutes), QFileDevice::FileModificationTime));
    }

    // What the cycle pauses is back, whichever way it ended.
    void expectRestored()
    {
        EXPECT_FALSE(publish::ftpCycle(p->publish).running());
        // A dropped connection is let go on the component's own thread.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !p->publishing.XTFtp1.Busy(); }, HungMs));
        EXPECT_TRUE(p->stationLink.TimComFail.isActive());
        EXPECT_TRUE(p->stationLink.TimAlarm.isActive());
        EXPECT_FALSE(p->publishing.TimFTPTOT.isActive());
        EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::Ftp]);
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(p->buttons.fmb[i].Enabled) << i;
        EXPECT_FALSE(p->publishing.upload.FTPError || p->publishing.upload.FTPConnectFailed || p->publishing.upload.GenFTPError);
    }

    TimeZoneScope zone{"UTC0"};
    PublishLocale locale;
};

TEST_F(FtpPublishing, ScheduledCyclesSendEveryFileInOrderUnderItsRemoteName)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    FtpSettings& f = p->settings.internet.ftp;
    f.LogFTPResponses = true;
    f.UploadCount = QStringLiteral("3 sessions");
    QTemporaryDir extra;
    const QString a = extra.filePath("first.txt"), b = extra.filePath("second.dat");
    QFile::link(b, extra.filePath("link-to-second"));
    for (const QString& path : {a, b}) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("extra " + path.toUtf8());
    }
    f.Additional_Files = "  " + a + " ,  " + extra.filePath("missing.txt") + ", " + extra.filePath("link-to-second");
    write("VidCap.jpg", "jpeg");
    write("VidCap.png", "png");
    write("ostrelsummary.html", "<p>summary</p>");
    write("OTLFiles.txt", (" " + a + "  \r\n" + extra.filePath("gone.txt") + "\r\n" + b + "\r\n").toUtf8());

    started();
    age("VidCap.png", 10);  // older than three FTP intervals: not sent while timed FTP is on
    age("ostrelsummary.html", 10);
    p->windows().show(Form::frmFTPdebug);
    ftpTicks(3);
    EXPECT_TRUE(peer.received().isEmpty());
    ftpTicks(1);  // the fourth counted tick starts the first cycle

    const QStringList first{"index.html", "index1.html", "VidCap.jpg", "wx.wml", "ostrelsummary.html",
                            "ostrelraw.txt", "first.txt", "link-to-second", "first.txt", "second.dat"};
    EXPECT_EQ(names(peer, first.size()), first);
    EXPECT_EQ(peer.data("index.html"), read("osrxauto.html"));
    EXPECT_EQ(peer.data("ostrelraw.txt"), read("ostrelraw.txt"));
    EXPECT_FALSE(QFile::exists(file("OTLFiles.txt")));  // sent, then deleted
    EXPECT_TRUE(p->publishing.upload.summary_uploaded);
    expectRestored();
    EXPECT_EQ(p->publishing.upload.FTPCnt, 0);

    ASSERT_EQ(raised.size(), 1);
    const BalloonNotice& ok = raised[0];
    EXPECT_EQ(ok.title, "FTP Message");
    EXPECT_EQ(ok.text, "Ostrel has successfully uploaded data to\r\n127.0.0.1");
    EXPECT_EQ(ok.icon, "i");
    EXPECT_EQ(ok.anchor, "TxtWindChill");
    EXPECT_EQ(ok.autoCloseMs, 5000);
    const QStringList log = logLines();
    EXPECT_EQ(log.filter(" FTP uploaded ").size(), 4);
    EXPECT_TRUE(log.filter(" FTP uploaded ").join('\n').contains(QFileInfo(b).canonicalFilePath() + " as link-to-second"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().endsWith(" FTP Upload success")) << log.last().toStdString();

    // The reply log holds the server's replies in their columns, never a
    // command (so never the password); the debug window traced the session.
    const QString replies = QString::fromLatin1(read("OstrelFTPLOG.txt"));
    EXPECT_TRUE(replies.startsWith(" 220          220")) << replies.left(40).toStdString();
    EXPECT_TRUE(replies.contains(" 230          230 ")) << replies.toStdString();
    EXPECT_FALSE(replies.contains("s3cret-pw") || replies.contains("PASS"));
    const QString& trace = p->publishing.ftpDebug.Text1.Text;
    EXPECT_TRUE(trace.startsWith("Waiting for next FTP upload ....\r\n220")) << trace.toStdString();
    EXPECT_TRUE(trace.contains("\r\nSending index.html\r\n"));
    EXPECT_TRUE(trace.contains("\r\nSending ostrelraw.txt\r\n"));
    EXPECT_TRUE(trace.contains("227 Entering passive mode") || trace.contains("229 Entering extended passive mode"));

    // The next cycle, one interval later: no summary (sent, and old), no
    // additional files (every third session), no list.
    feedBlock(Block().outTemp(4.5).time(12, 0, 10).bytes());
    p->stationLink.link.gotcomms = true;
    ftpTicks(11);
    EXPECT_EQ(peer.received().size(), first.size());
    ftpTicks(1);
    const QStringList second{"index.html", "index1.html", "VidCap.jpg", "wx.wml", "ostrelraw.txt"};
    EXPECT_EQ(names(peer, first.size() + second.size()).mid(first.size()), second);
    EXPECT_EQ(peer.data("index.html"), read("osrxauto.html"));
    EXPECT_EQ(raised.size(), 2);
    expectRestored();
}

TEST_F(FtpPublishing, ActiveModeWhenTheSettingSaysExactlyTrue)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    passive(false);
    started();
    p->windows().show(Form::frmFTPdebug);
    write("osrxauto.html", "<p>page</p>");
    runCycle(FtpStart::ByMail);
    EXPECT_EQ(names(peer, 1), QStringList{"index.html"});
    EXPECT_TRUE(p->publishing.ftpDebug.Text1.Text.contains("200 Active data connection established"))
        << p->publishing.ftpDebug.Text1.Text.toStdString();
    expectRestored();

    // Any other spelling is passive.
    writeIni("[FTP]\nFTPact=true\n");
    runCycle(FtpStart::ByMail);
    EXPECT_EQ(names(peer, 2).size(), 2);
    EXPECT_FALSE(p->publishing.ftpDebug.Text1.Text.contains("200 Active data connection established"));
}

// A server that takes only TLS 1.3: the first cycle's refused TLS 1.2
// handshake is said once, with its reason and that each file logs in on its
// own, in the reply log, the program log and the debug window; the choice
// is kept, so the second cycle makes no TLS 1.2 attempt. Every page of both
// arrives protected.
TEST_F(FtpPublishing, ATls13OnlyServerIsFoundOutOnceAndKeptForTheRun)
{
    FtpPeer::Options o{QStringLiteral("weather"), QStringLiteral("s3cret-pw")};
    o.tls = true;
    o.tls13Only = true;
    FtpPeer peer(o);
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    p->publishing.XTFtp1.CaFile = peer.certFile();
    p->settings.internet.ftp.LogFTPResponses = true;
    started();
    p->windows().show(Form::frmFTPdebug);
    write("osrxauto.html", "<p>page</p>");
    write("osrxauto1.html", "<p>page 1</p>");
    const QString said = QStringLiteral("The server refused TLS 1.2 (");
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(cycle);
        runCycle(FtpStart::ByMail);
        EXPECT_EQ(names(peer, 2 * cycle).size(), 2 * cycle);
        EXPECT_EQ(peer.commands().filter("(TLS handshake refused)").size(), 1);
        EXPECT_EQ(p->publishing.ftpDebug.Text1.Text.contains(said), cycle == 1);
        expectRestored();
    }
    for (const auto& r : peer.received())
        EXPECT_TRUE(r.tls && r.protectedData) << r.name.toStdString();
    const QString replies = QString::fromLatin1(read("OstrelFTPLOG.txt"));
    EXPECT_EQ(replies.count(said), 1) << replies.toStdString();
    EXPECT_TRUE(replies.contains("each file logs in on its own")) << replies.toStdString();
    EXPECT_EQ(logLines().filter(" FTP: " + said).size(), 1);
}

TEST_F(FtpPublishing, ForceFtpNowRunsAFullCycleAndBringsTheDialogBack)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    FtpSettings& f = p->settings.internet.ftp;
    f.FTPen = false;
    f.LocalSave = true;  // local save alone: the timer's cycle would not connect
    QTemporaryDir local;
    f.LocalPath = local.path();
    f.FTPRemoteFile = QStringLiteral("weather");
    started();
    write("ostrelsummary.html", "<p>summary</p>");
    age("ostrelsummary.html", 60);
    p->publishing.upload.summary_uploaded = true;
    p->windows().show(Form::OstrelFTPSetup);
    QStringList shownStatus;
    p->windows().onShow = [&](Form form) {
        if (form == Form::OstrelDisplay)
            shownStatus << p->statusWindow.Label1;
    };
    ASSERT_TRUE(bool(p->netServices.internetJobs.cmdFTP_Click));
    p->netServices.internetJobs.cmdFTP_Click();

    EXPECT_EQ(f.FTPRemoteFile, "weather.html");  // completed in its box
    // The dialog comes back when the cycle has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->windows().isVisible(Form::OstrelFTPSetup); }, HungMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return names(peer).contains("ostrelraw.txt"); }, HungMs))
        << names(peer).join(',').toStdString();
    const QStringList sent = names(peer);
    ASSERT_GE(sent.size(), 3) << sent.join(',').toStdString();
    EXPECT_EQ(sent.mid(0, 2), QStringList({"weather.html", "weather1.html"}));
    EXPECT_TRUE(sent.contains("ostrelsummary.html"));  // sent again after a forced run
    EXPECT_EQ(sent.last(), "ostrelraw.txt");
    EXPECT_TRUE(QFile::exists(local.filePath("weather.html")));  // and the local copy
    EXPECT_TRUE(QFile::exists(local.filePath("ostrelraw.txt")));
    ASSERT_FALSE(shownStatus.isEmpty());
    EXPECT_TRUE(shownStatus[0].startsWith("Performing a forced FTP upload.\r\n"));
    EXPECT_TRUE(p->windows().isVisible(Form::OstrelFTPSetup));
    EXPECT_EQ(sound.played.size(), 1);
    expectRestored();
}

TEST_F(FtpPublishing, ConnectionFailuresEndWithTheirNoticeAndLogLine)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("other")});
    ASSERT_TRUE(peer.ok());
    FtpPeer::Options tls{QStringLiteral("weather"), QStringLiteral("s3cret-pw")};
    tls.tls = true;  // with a certificate the computer cannot verify
    FtpPeer tlsPeer(tls);
    ASSERT_TRUE(tlsPeer.ok());
    const struct {
        const char* name;
        QString host;
        quint16 port;
        QString text;
    } cases[] = {
        {"wrong password", "127.0.0.1", peer.port(), "Login Refused: Access denied: 530"},
        {"closed port", "127.0.0.1", closedPort(), "Connect Rejected: Failed to connect to 127.0.0.1 port "},
        {"unresolvable host", unresolvableHost(), 21, "Unknown Host: Could not resolve host: "},
        {"certificate not verified", "127.0.0.1", tlsPeer.port(), "Unexpected Answer: SSL certificate problem: "},
    };
    started();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("osrprog.log"));
        raised.clear();
        useServer(c.port, c.host);
        runCycle();
        EXPECT_TRUE(peer.received().isEmpty());
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), 1);
        // The code's text and the reason, never the password.
        EXPECT_TRUE(log[0].contains(" Unable to make a connection to the remote FTP server: " + c.text))
            << log[0].toStdString();
        EXPECT_FALSE(log[0].contains(p->settings.internet.ftp.FTPPass));
        ASSERT_EQ(raised.size(), 1);
        EXPECT_EQ(raised[0].title, "FTP Error");
        EXPECT_EQ(raised[0].text, "Ostrel has encountered an FTP connection problem");
        EXPECT_EQ(raised[0].anchor, "TxtHeatInd");
        expectRestored();
    }
}

TEST_F(FtpPublishing, AFailureStandsOnTheMainWindowAndInTheTraceUntilAnUploadSucceeds)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    QTemporaryDir local;
    FtpSettings& f = p->settings.internet.ftp;
    f.LocalSave = true;
    f.LocalPath = local.path() + QStringLiteral("/missing");
    started();
    p->windows().show(Form::frmFTPdebug);
    useServer(21, unresolvableHost());
    runCycle();
    const QString unknown = QStringLiteral(" Unable to make a connection to the remote FTP server: Unknown Host: "
                                           "Could not resolve host: ") + unresolvableHost();
    ASSERT_EQ(p->windows().jobFailures().size(), 2);
    // The lines of the program log, beyond the notices that close by themselves.
    const QStringList log = logLines();
    EXPECT_EQ(p->windows().jobFailures(), log);
    EXPECT_TRUE(log[0].endsWith(unknown)) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(" Local file save error: "));
    // The debug window does not stay on its waiting line.
    EXPECT_EQ(p->publishing.ftpDebug.Text1.Text, QStringLiteral("Waiting for next FTP upload ....\r\n") + unknown.trimmed()
                                          + QStringLiteral("\r\n"));

    useServer(peer.port());
    f.LocalPath = local.path();
    runCycle();
    EXPECT_EQ(names(peer, 3).value(0), "index.html");
    EXPECT_TRUE(p->windows().jobFailures().isEmpty());
    expectRestored();
}

TEST_F(FtpPublishing, APageThatCannotBeMadeStandsOnTheMainWindowUntilEveryPageIsMade)
{
    started();
    write("myhtml150.html", "<p>~~WEBOUTTEMP~~</p>\r\n");
    p->settings.internet.ftp.FTPRemoteFile = QStringLiteral("../index.html");
    genhtml(p->publish);
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(" Web pages 100 to 199 not generated: ")) << log[0].toStdString();
    EXPECT_EQ(p->windows().jobFailures(), log);
    // Logged once while the name stays so, it stays on the main window.
    genhtml(p->publish);
    EXPECT_EQ(logLines(), log);
    ASSERT_EQ(p->windows().jobFailures().size(), 1);
    EXPECT_TRUE(p->windows().jobFailures()[0].contains(" Web pages 100 to 199 not generated: "));
    // The pages that could be made went; the next run that makes every page
    // takes the line away.
    EXPECT_TRUE(QFile::exists(file("osrxauto.html")));
    p->settings.internet.ftp.FTPRemoteFile = QStringLiteral("index.html");
    genhtml(p->publish);
    EXPECT_TRUE(QFile::exists(file("index150.html")));
    EXPECT_TRUE(p->windows().jobFailures().isEmpty());
}

// A refused store (a read-only account, a server that cannot create the
// file) stops the session at the first file, with one line that names the
// server's reply and the file; the upload list stays for the next session.
TEST_F(FtpPublishing, AReadOnlyAccountStopsAtTheFirstFileAndKeepsTheList)
{
    FtpPeer::Options readOnly{QStringLiteral("weather"), QStringLiteral("s3cret-pw"), true};
    FtpPeer::Options noCreate{QStringLiteral("weather"), QStringLiteral("s3cret-pw")};
    noCreate.refuseStore = true;
    const struct {
        const char* name;
        FtpPeer::Options options;
        QString text;
    } cases[] = {
        {"read-only account", readOnly, "550"},
        {"file not created", noCreate, "Failed FTP upload: 553 (553 Could not create file.) for \"index.html\" in "},
    };
    started();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FtpPeer peer(c.options);
        ASSERT_TRUE(peer.ok());
        useServer(peer.port());
        QFile::remove(file("osrprog.log"));
        raised.clear();
        write("OTLFiles.txt", file("myhtml.html").toUtf8() + "\r\n");
        write("osrxauto.html", "<p>page</p>");
        runCycle(FtpStart::ByMail);
        EXPECT_TRUE(peer.received().isEmpty());
        EXPECT_TRUE(QFile::exists(file("OTLFiles.txt")));
        const QStringList log = logLines();
        ASSERT_EQ(log.size(), 1);  // the first error only
        EXPECT_TRUE(log[0].contains(" FTP ")) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains(c.text)) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains("\"index.html\"")) << log[0].toStdString();
        EXPECT_EQ(balloonTitles(), QStringList{"FTP Error: Ostrel has encountered an FTP upload problem"});
        expectRestored();
    }
}

TEST_F(FtpPublishing, TheTimeOutCancelsAServerThatNeverGreets)
{
    QTcpServer silent;  // takes the connection and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    useServer(silent.serverPort());
    started();
    // Two ticks of 50 s with an interval of 2 minutes, as if they had come.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (p->publishing.TimFTPTOT.isActive() && ticks < 2) {
            ++ticks;
            emit p->publishing.TimFTPTOT.tick();
        }
    });
    tick.start(100);
    runCycle(FtpStart::ByMail);
    tick.stop();
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(p->publishing.upload.FTPstuck);  // the session saw it and ended
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(" FTP routine has timed out and the upload has been cancelled"));
    const QStringList notices = balloonTitles();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], "FTP upload failure:  FTP has not responded for more than 45 seconds\r\n"
                          "and the upload has been cancelled.");
    EXPECT_EQ(notices[1], "FTP Error: Ostrel has encountered an FTP connection problem");
    EXPECT_EQ(p->publishing.upload.tocount, 0);
    expectRestored();
}

// The per-block watchdog gives up a cycle that has been busy for 33 blocks in
// a row: the connection closed, the cycle abandoned (nothing reported), the
// outcome flags clear, the schedule started afresh.
TEST_F(FtpPublishing, TheBlockWatchdogGivesUpAStuckCycle)
{
    QTcpServer silent;  // takes the connection and never says a word
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    useServer(silent.serverPort());
    started();
    publish::FtpCycle& cycle = publish::ftpCycle(p->publish);
    FTPupload(p->publish, FtpStart::ByMail);
    ASSERT_TRUE(cycle.running());
    for (int i = 0; i < 32; ++i)
        ftpWatchdog(p->publish);
    EXPECT_TRUE(cycle.running());
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 32);
    const QStringList before = logLines();
    ftpWatchdog(p->publish);
    EXPECT_FALSE(cycle.running());
    EXPECT_EQ(cycle.outcome(), Job::Outcome::Abandoned);
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 0);
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());
    EXPECT_FALSE(p->publishing.TimFTPTOT.isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !p->publishing.XTFtp1.Busy(); }, HungMs));
    EXPECT_EQ(logLines(), before);
}

// With the system reporting no connection (and no dialling), the cycle asks
// the reachability test's web server: a page lets it go on; an empty page
// or no server ends it with the notice and the log line.
TEST_F(FtpPublishing, OfflineTheReachabilityTestDecides)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    started();
    network.online = false;
    ReachabilityPeers servers;
    ASSERT_TRUE(servers.ok());
    for (const auto& c : servers.cases()) {
        SCOPED_TRACE(c.name);
        raised.clear();
        QFile::remove(file("osrprog.log"));
        const int asked = network.asked;
        p->settings.internet.dialup.NetCheckHost = c.host;
        runCycle();
        EXPECT_GE(network.asked, asked + 1);
        if (c.server) {
            ASSERT_EQ(c.server->requests().size(), 1);
            EXPECT_EQ(c.server->requests()[0], "GET /cgi-bin/timer.pl HTTP/1.1");
        }
        if (c.goesOn) {
            EXPECT_EQ(names(peer, 1).value(0), "index.html");
            EXPECT_TRUE(logLines().filter("Unable to connect").isEmpty());
        } else {
            EXPECT_TRUE(peer.received().isEmpty());
            EXPECT_EQ(balloonTitles(),
                      QStringList{"FTP Error: Ostrel was unable to make a connection\r\nand did not complete FTP Upload!"});
            ASSERT_EQ(logLines().size(), 1);
            EXPECT_TRUE(logLines()[0].endsWith(" FTP Upload failed: Unable to connect to Internet"));
            EXPECT_FALSE(publish::ftpCycle(p->publish).running());
        }
    }
    expectRestored();
}

// A connection that throws on the cycle's way to the server (here the
// reachability test's, as a socket of a network part that cannot be used
// throws) ends the cycle with its failure line and notice; what the cycle
// holds is given back and the next cycle goes out.
// A reachability test whose request throws as a socket of a network part
// that cannot be used does.
class ThrowingReachability final : public Job {
protected:
    void run() override { throw platform::WinsockError{10050, QStringLiteral("Network is down")}; }
};

TEST_F(FtpPublishing, AThrowingConnectEndsTheCycleWithItsFailureLine)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    started();
    FtpConnection& c = p->publishing.ftpConnection;
    const auto connected = c.IsConnected;
    c.IsConnected = [] { return false; };
    Job* const test = c.reachability;
    ThrowingReachability throwing;
    c.reachability = &throwing;
    runCycle();
    EXPECT_TRUE(peer.received().isEmpty());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith(" Error 10050 Network is down in FTPupload")) << logLines()[0].toStdString();
    EXPECT_EQ(balloonTitles(),
              QStringList{"FTP Error: Ostrel has encountered a general FTP problem\r\nError 10050 Network is down"});
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());
    EXPECT_FALSE(p->stationLink.live.lampLit[StatusLamp::Ftp]);

    c.IsConnected = connected;
    c.reachability = test;
    runCycle();
    EXPECT_EQ(names(peer, 1).value(0), "index.html");
    EXPECT_TRUE(logLines().last().endsWith(" FTP Upload success"));
}

// A remote file name that makes no page names (here: none at all) is told in
// the program log once while it lasts, not on every cycle; put right and
// spoilt again, it is told again. The notice still comes each cycle.
TEST_F(FtpPublishing, AnUnusableRemoteFileNameIsLoggedOnceWhileItLasts)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    write("myhtml150.html", "<p>~~WEBOUTTEMP~~</p>\r\n");
    FtpSettings& f = p->settings.internet.ftp;
    QTemporaryDir local;
    f.LocalSave = true;
    f.LocalPath = local.path();
    started();
    const auto nameLines = [this] {
        return logLines().filter("remote file name").size();
    };
    f.FTPRemoteFile = QString();
    for (int cycle = 0; cycle < 3; ++cycle)
        runCycle();
    EXPECT_EQ(nameLines(), 1);
    EXPECT_EQ(logLines().filter("Local file save error").size(), 0);  // the same fault, told once
    int notices = 0;
    for (const BalloonNotice& n : raised)
        notices += n.title == "Ostrel Error";
    EXPECT_EQ(notices, 3);

    f.FTPRemoteFile = QStringLiteral("index.html");
    runCycle();
    EXPECT_EQ(nameLines(), 1);
    EXPECT_TRUE(QFile::exists(local.filePath("index.html")));

    f.FTPRemoteFile = QStringLiteral("index");  // pages 100 to 199 can be named, pages 0 to 99 cannot
    runCycle();
    runCycle();
    EXPECT_EQ(nameLines(), 2);
    EXPECT_EQ(logLines().filter("Local file save error: 9 Subscript out of range").size(), 1);

    f.FTPRemoteFile = QString();
    runCycle();
    EXPECT_EQ(nameLines(), 3);
    expectRestored();
}

TEST_F(FtpPublishing, MissingTemplatesRefuseTheCycle)
{
    for (const char* name : {"myhtml.html", "myhtml1.html", "ostrelwap.wml"})
        QFile::remove(file(name));
    write("myhtml150.html", "local only");
    started();
    runCycle();
    EXPECT_EQ(balloonTitles(),
              QStringList{"Template error: Ostrel was unable to complete FTP Upload!\r\nThe template files are missing"});
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines()[0].endsWith(" FTP Upload Failure. Missing template files."));
    EXPECT_FALSE(QFile::exists(file("osrxauto.html")));
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());

    write("VidCap.png", "png");  // an image alone is enough to go on
    EXPECT_TRUE(publishingSourcesExist(home->path()));
}

TEST_F(FtpPublishing, LocalSaveAloneMailDeferralAndAPageNameWithoutADot)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    started();
    int connectionTests = 0;
    p->publishing.ftpConnection.IsConnected = [&] { ++connectionTests; return true; };

    // Local save alone, from the schedule: pages made and copied; no
    // connection test, no session, no notice; the paused timers run again.
    FtpSettings& f = p->settings.internet.ftp;
    f.FTPen = false;
    f.LocalSave = true;
    QTemporaryDir local;
    f.LocalPath = local.path();
    p->stationLink.TimComFail.stop();
    p->publishing.upload.FTPCnt = 5;
    runCycle();
    EXPECT_TRUE(QFile::exists(local.filePath("index.html")));
    EXPECT_TRUE(QFile::exists(local.filePath("wx.wml")));
    EXPECT_EQ(connectionTests, 0);
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_EQ(p->publishing.upload.FTPCnt, 0);

    // A cycle that meets a mail being sent waits for it.
    f.FTPen = true;
    f.LocalSave = false;
    HeldJob mailing;
    p->jobRules.attach(LongJob::Mail, mailing);
    mailing.hold();
    runCycle();
    EXPECT_TRUE(p->jobRules.owed(LongJob::FtpUpload));
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());
    EXPECT_EQ(connectionTests, 0);
    mailing.release();
    p->jobRules.takeTurns([](LongJob, bool) {});  // the re-run left out

    // A remote name without "." sends no page; the rest goes up.
    f.FTPRemoteFile = QStringLiteral("index");
    runCycle();
    EXPECT_EQ(connectionTests, 1);
    EXPECT_EQ(names(peer, 2), QStringList({"wx.wml", "ostrelraw.txt"}));
    expectRestored();
}

TEST_F(FtpPublishing, TheWindowKeepsRunningDuringASlowUpload)
{
    FtpPeer peer({QStringLiteral("weather"), QStringLiteral("s3cret-pw"), false, 64 * 1024});
    ASSERT_TRUE(peer.ok());
    useServer(peer.port());
    started();
    write("osrxauto.html", QByteArray(160 * 1024, 'x'));  // about two and a half seconds
    int fired = 0;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] { ++fired; });
    other.start(50);
    FTPupload(p->publish, FtpStart::ByMail);
    // It returned at once: the upload goes on beside the window.
    EXPECT_TRUE(publish::ftpCycle(p->publish).running());
    EXPECT_EQ(fired, 0);
    waitCycle();
    other.stop();
    ASSERT_EQ(names(peer, 1), QStringList{"index.html"});
    EXPECT_EQ(peer.received()[0].size, 160 * 1024);
    EXPECT_GE(fired, 5);  // served all along, not once at the end
    expectRestored();
}

}  // namespace
