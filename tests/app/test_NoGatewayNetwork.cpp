// A station PC on a LAN without a gateway: its mail relay, FTP server and web
// server are on its own network, and it has no default route. In a network
// namespace of the test's own with one LAN interface (10.1.1.1/24, up, no
// default route) and the servers on the machine, the connection test asks
// the system as the program does and counts the LAN as connected: the
// "*CHANGE*" mail of a start at 09:00:30 goes out, and so do an FTP cycle and
// a weather-network cycle. With nothing but the loopback the system reports
// no connection, the reachability test (a host that refuses) fails, and the
// jobs give up as before. Needs root (a network namespace); skipped without.
#include "support/LanOnlyNamespace.h"
#include "support/LoopbackFtpAccount.h"
#include "support/NetPeers.h"
#include "support/Peers.h"
#include "support/ProgramFixture.h"
#include "support/ProgramRun.h"
#include "support/PtyPair.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include "app/WeatherNetJobs.h"
#include "platform/Files.h"
#include "platform/NetworkState.h"
#include "publish/FtpUpload.h"
#include "records/DayFiles.h"
#include "tools/stationsim/Encoder.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// The real program on a program folder whose today file holds the day up
// to 08:40 and whose mail list holds "*CHANGE*"; the station's blocks say
// 09:00:30 today (the console's date has no year: the computer's gives it),
// a start in the changeover's catch-up minute.
struct MailRun {
    const QDate Day = QDate::currentDate();
    QTemporaryDir home;
    PtyPair pty;
    SmtpPeer smtp;
    ProgramRun program{home.path()};

    bool start()
    {
        if (!home.isValid() || !pty.ok() || !smtp.ok())
            return false;
        const QByteArray ini = "[Main]\r\nHasRun=True\r\nfcom1=True\r\ntmidnight=False\r\ntnineam=True\r\n"
                               "[FTP]\r\nEMailEn=True\r\nMailServer=127.0.0.1:"
                               + QByteArray::number(smtp.port())
                               + "\r\nMailMyAddr=station@wx.example.org\r\nMailTo=one@example.org\r\n"
                                 "Mailcc=null\r\nMailBcc=null\r\nMailAttach=null\r\n"
                                 "numofentries=1\r\nMailList(0)=*CHANGE*\r\nNetCheckHost=127.0.0.1:"
                               + QByteArray::number(closedPort()) + "\r\n";
        records::TodayFileRecord stored;
        stored.stamp = QDateTime(Day, QTime(8, 40, 10));
        stored.ext.maxtemp = 6.5;
        stored.ext.maxtemptime = QStringLiteral("08:40");
        if (!platform::replaceFile(home.filePath("Ostrel.ini"), ini)
            || !records::writeTodayFile(home.filePath("ostreTDay.log"), stored))
            return false;
        program.start(pty.portPath());
        return program.started();
    }
    QString log() const { return QString::fromLatin1(program.log()); }
    // Sends the 09:00:30 block until the log shows the line (a block that
    // comes while the program cannot read yet is dropped).
    bool feedUntil(const QString& line)
    {
        const QByteArray block = stationsim::makeBlock(stationsim::readingAt(QDateTime(Day, QTime(9, 0, 30))));
        QElapsedTimer t;
        t.start();
        while (!log().contains(line)) {
            if (t.elapsed() > HungMs || !pty.send(block))
                return false;
            (void)QTest::qWaitFor([&] { return log().contains(line); }, 1000);
        }
        return true;
    }
};

TEST(NoGatewayNetworkProcess, TheChangeoverMailOfAStartAt0900GoesOut)
{
    LanOnlyNamespace net;
    if (!net.ok())
        GTEST_SKIP() << net.why().toStdString();
    ASSERT_TRUE(net.addLan());
    ASSERT_FALSE(LanOnlyNamespace::defaultRoute());
    MailRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.feedUntil(" Changeover process completed successfully"));
    // The session has ended: a stop now cancels no send.
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.smtp.quitReceived(); }, HungMs)) << run.log().toStdString();
    EXPECT_TRUE(run.program.stop());
    EXPECT_EQ(run.smtp.messageCount(), 1);
    EXPECT_FALSE(run.log().contains("Email send failed")) << run.log().toStdString();
    EXPECT_FALSE(run.log().contains("ran late")) << run.log().toStdString();  // the catch-up minute closed it
}

TEST(NoGatewayNetworkProcess, WithTheLoopbackAloneNoMailGoesOut)
{
    LanOnlyNamespace net;
    if (!net.ok())
        GTEST_SKIP() << net.why().toStdString();
    MailRun run;
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.feedUntil(" Email send failed: Unable to connect to Internet")) << run.log().toStdString();
    EXPECT_TRUE(run.program.stop());
    EXPECT_EQ(run.smtp.messageCount(), 0);
}

// The FTP and weather-network cycles of a running program, asked of the
// system's own connection test in the namespace.
class NoGatewayNetwork : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (!net.ok())
            GTEST_SKIP() << net.why().toStdString();
        platform::services().network = &system;  // the real question, not the test's double
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
        clock.onSleep = [](int ms) { QThread::usleep(50ul * ulong(ms)); };
        writeIni("[Main]\nHasRun=True\nfcom1=True\nLatitude=51.5083\nLongitude=-0.1275\nWUactive=True\n");
        load();
        write("myhtml.html", "<p>~~WEBOUTTEMP~~</p>\r\n");
        for (int i = 0; i < 3; ++i) {
            clock.time = clock.time.addSecs(10);
            clock.ticks += 10000;
            port->receive(stationsim::makeBlock(stationsim::readingAt(clock.time)));
        }
        ASSERT_TRUE(p->run.fullystarted);
        p->stationLink.link.gotcomms = true;
        p->settings.internet.dialup.NetCheckHost = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        p->settings.log.mlogftp = true;
        useLoopbackFtpAccount(p->settings.internet.ftp, true);
        WeatherNetSettings& w = p->settings.internet.weathernet;
        w.WUactive = true;
        w.WUmins = QStringLiteral("10");
        p->netServices.creds.wunderuser = QStringLiteral("KX123");
        p->netServices.creds.wunderpass = QStringLiteral("pw");
    }

    // One FTP cycle and one weather-network cycle to servers on the machine;
    // true when both went out (waiting for the upload only when it is expected).
    bool cyclesGoOut(bool expected)
    {
        FtpPeer ftp({QStringLiteral("weather"), QStringLiteral("s3cret-pw")});
        WeatherNetPeer wu;
        if (!ftp.ok() || !wu.ok())
            return false;
        p->publishing.XTFtp1.ServerPort = ftp.port();
        p->settings.internet.weathernet.WUhost = wu.host();
        FTPupload(p->publish);
        p->weatherNetJobs->cycle.wunderground();
        // Both jobs go on from their events; each has ended before the count.
        const bool ended = QTest::qWaitFor(
            [this] { return !publish::ftpCycle(p->publish).running() && !p->weatherNetJobs->cycle.running(); }, HungMs);
        EXPECT_TRUE(ended) << "a cycle did not end";
        const bool uploaded = !(expected ? ftp.received(1) : ftp.received()).isEmpty();
        return uploaded && wu.requests().size() == 1;
    }

    LanOnlyNamespace net;
    platform::SystemNetworkState system;
};

TEST_F(NoGatewayNetwork, FtpAndWeatherNetworkCyclesGoOutOnALanWithoutAGateway)
{
    ASSERT_TRUE(net.addLan());
    ASSERT_FALSE(LanOnlyNamespace::defaultRoute());
    EXPECT_TRUE(system.connected());
    EXPECT_TRUE(cyclesGoOut(true)) << logLines().join('\n').toStdString();
    EXPECT_TRUE(logLines().filter("Unable to connect").isEmpty());
}

TEST_F(NoGatewayNetwork, WithTheLoopbackAloneTheCyclesGiveUp)
{
    EXPECT_FALSE(system.connected());
    EXPECT_FALSE(cyclesGoOut(false));
    EXPECT_EQ(logLines().filter(" FTP Upload failed: Unable to connect to Internet").size(), 1);
    EXPECT_EQ(logLines().filter(" Weather Underground upload failed: Unable to connect to Internet").size(), 1);
}

}  // namespace
