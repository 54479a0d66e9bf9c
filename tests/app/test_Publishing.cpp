// Web publishing as the program runs it: the FTP schedule's ticks regenerate
// the pages from the templates with the values the main window shows, the
// per-minute tick writes the export, UI weather, APRS and text files, and the
// UTC texts and APRS position follow each block.
#include "publish/PublishWorld.h"
#include "support/JobDoubles.h"
#include "support/ValueBoxes.h"
#include "support/StationProgramFixture.h"

#include "platform/CodePage.h"
#include "publish/FtpUpload.h"
#include "records/Changeover.h"

#include <QFile>

using stationtest::Block;

namespace {

class Publishing : public StationProgramTest {
protected:
    void SetUp() override
    {
        StationProgramTest::SetUp();
        p->settings.location.Latitude = QStringLiteral("51.5083");
        p->settings.location.Longitude = QStringLiteral("-0.1275");
        p->settings.internet.weathernet.APRSuser = QStringLiteral("CW0001");
    }

    // Start-up, then a block whose values are applied and shown.
    void run(const Block& b)
    {
        start(b);
        feedBlock(b.bytes());
        p->stationLink.link.gotcomms = true;
    }

    void ftpTicks(int n)
    {
        for (int i = 0; i < n; ++i)
            emit p->publishing.TimerFTP.tick();
    }

    bool exists(const QString& name) const { return QFile::exists(file(name)); }
    QString text(const QString& name) const { return platform::fromCodePage(read(name)); }

    // The main window's boxes of the current readings.
    QString box(int i) const { return valueBoxText(p->stationLink, i); }

    TimeZoneScope zone{"UTC0"};
    PublishLocale locale;
};

TEST_F(Publishing, TheFtpScheduleRegeneratesEveryPageWithWhatTheMainWindowShows)
{
    FtpSettings& ftp = p->settings.internet.ftp;
    ftp.LocalSave = true;
    ftp.FTPRemoteFile = QStringLiteral("index.html");
    ftp.FTPHours = QStringLiteral("0");
    ftp.FTPMins = QStringLiteral("1");
    write("myhtml.html", "T ~~WEBOUTTEMP~~ H ~~WEBOSHUMID~~ G ~~WEBWINDGSS~~ B ~~WEBBAROMTR~~ D ~~WEBDEWPOIN~~\r\n");
    write("myhtml7.html", "~~WEBTIMENOW~~ ~~WEBUTCTIME~~ ~~WEBINSTEMP~~\r\n");
    write("myhtml150.html", "<p>~~WEBCOMMENT~~</p>\r\n");
    write("ostrelwap.wml", "<p>~~WEBOUTTEMP~~</p>\r\n");

    run(Block().outTemp(-3.2).pressure(998));
    ASSERT_TRUE(p->publishing.TimerFTP.isActive());  // the block started the schedule
    ftpTicks(3);
    EXPECT_FALSE(exists("osrxauto.html"));
    ftpTicks(1);  // the fourth counted tick starts the first cycle
    ASSERT_TRUE(exists("osrxauto.html"));
    const QString shown = "T " + box(ValueBox::OutdoorTemp) + " H " + box(ValueBox::OutdoorHum) + " G " + box(ValueBox::Gust) + " B " + box(ValueBox::Barometer) + " D " + box(ValueBox::DewPoint) + "\r\n";
    EXPECT_EQ(text("osrxauto.html"), shown);
    EXPECT_TRUE(box(ValueBox::OutdoorTemp).startsWith("-3.2")) << box(ValueBox::OutdoorTemp).toStdString();
    EXPECT_EQ(text("osrxauto7.html"), "12:00:00 12:00:00 " + box(ValueBox::IndoorTemp) + "\r\n");
    EXPECT_EQ(text("index150.html"), "<p><!--empty--></p>\r\n");
    EXPECT_EQ(text("wx.wml"), "<p>-3.2 Deg.C</p>\r\n");
    const QStringList raw = text("ostrelraw.txt").chopped(2).split('|');
    ASSERT_EQ(raw.size(), 39);
    EXPECT_EQ(raw[2], "12:00:00");
    EXPECT_EQ(raw[4], "1");  // the FTP interval
    EXPECT_EQ(raw[5], fmt::outdoorTemperature(p->stationLink.cc.outdoorTemp, fmt::Purpose::Raw));
    EXPECT_EQ(raw[37], "12:00:00 UTC");
    EXPECT_EQ(p->stationLink.cc.rawpeakgust, 0);  // the peak gust starts again after each run
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());

    // The next cycle comes one interval (six counted ticks) after the first,
    // with the newest reading.
    feedBlock(Block().outTemp(4.5).pressure(1021).time(12, 0, 10).bytes());
    p->stationLink.link.gotcomms = true;
    ftpTicks(5);
    EXPECT_TRUE(text("osrxauto.html").startsWith("T -3.2"));
    ftpTicks(1);
    EXPECT_EQ(text("osrxauto.html"),
              "T " + box(ValueBox::OutdoorTemp) + " H " + box(ValueBox::OutdoorHum) + " G " + box(ValueBox::Gust) + " B " + box(ValueBox::Barometer) + " D " + box(ValueBox::DewPoint) + "\r\n");
    EXPECT_TRUE(box(ValueBox::OutdoorTemp).startsWith("+4.5")) << box(ValueBox::OutdoorTemp).toStdString();

    // A removed template takes its page with it at the next cycle.
    QFile::remove(file("myhtml7.html"));
    ftpTicks(6);
    EXPECT_FALSE(exists("osrxauto7.html"));
    EXPECT_TRUE(exists("osrxauto.html"));
}

TEST_F(Publishing, CyclesWaitForAMailAndNeverRunOnAClient)
{
    p->settings.internet.ftp.FTPen = true;
    write("myhtml.html", "~~WEBOUTTEMP~~");
    run(Block());
    HeldJob mailing;  // a mail being sent
    p->jobRules.attach(LongJob::Mail, mailing);
    mailing.hold();
    ftpTicks(10);  // the schedule does not count while a mail is sent
    EXPECT_EQ(p->publishing.upload.FTPCnt, 0);
    mailing.release();
    ftpTicks(3);
    mailing.hold();
    FTPupload(p->publish);  // a cycle that meets the mail waits
    EXPECT_TRUE(p->jobRules.owed(LongJob::FtpUpload));
    EXPECT_FALSE(publish::ftpCycle(p->publish).running());
    EXPECT_FALSE(exists("osrxauto.html"));
    mailing.release();

    p->settings.comms.fromnet = true;
    ftpTicks(10);
    FTPupload(p->publish);
    EXPECT_FALSE(exists("osrxauto.html"));
    p->settings.comms.fromnet = false;
    // The changeover check's end runs the cycle again.
    records::MailChangeover(p->records);
    EXPECT_FALSE(p->jobRules.owed(LongJob::FtpUpload));
    EXPECT_TRUE(exists("osrxauto.html"));
}

TEST_F(Publishing, TheMinuteTickWritesTheExportUiAprsAndTextFilesOnAStationPc)
{
    write("wxtexttemplate.txt", "Outside ~~WEBOUTTEMP~~, wind ~~WEBWINDAVS~~ /~user/x\r\n");
    emit p->publishing.TimUI.tick();  // before start-up: nothing
    EXPECT_FALSE(exists("OstrelData.txt") || exists("ostrelUI.txt"));

    run(Block().outTemp(-3.2).pressure(998));
    ASSERT_TRUE(p->publishing.TimUI.isActive());
    // The position follows the location on every block, before the first tick.
    EXPECT_EQ(p->publishing.state.ui.uiLatitude, "5130.50N");
    EXPECT_EQ(p->publishing.state.ui.uiLongitude, "00007.65W");

    clock.time = QDateTime(QDate(2026, 12, 14), QTime(12, 1, 0));
    emit p->publishing.TimUI.tick();
    const QStringList data = text("OstrelData.txt").chopped(2).split(',');
    ASSERT_EQ(data.size(), 34);
    EXPECT_EQ(data[0], fmt::outdoorTemperature(p->stationLink.cc.outdoorTemp, fmt::Purpose::Export));
    EXPECT_EQ(data[4], fmt::pressure(p->stationLink.cc.pressure, fmt::Purpose::Export));
    EXPECT_EQ(read("OstrelData.csv"), read("OstrelData.txt"));
    EXPECT_EQ(text("wxtext.txt"), "Outside " + box(ValueBox::OutdoorTemp) + ", wind " + box(ValueBox::AverageWind) + " /~user/x\r\n");
    const QStringList ui = text("ostrelUI.txt").split("\r\n");
    ASSERT_EQ(ui.size(), 3);
    EXPECT_EQ(ui[0], "Dec 14 2026 12:00");
    EXPECT_TRUE(ui[1].contains("t026")) << ui[1].toStdString();   // -3.2 °C
    EXPECT_TRUE(ui[1].contains("b09980")) << ui[1].toStdString();
    EXPECT_EQ(text("APRS.txt"), "CW0001>APRS,TCPXX*,qAX,CW0001:@141201z5130.50N/00007.65W_" + ui[1] + "\r\n");

    // A LAN client writes none of them.
    for (const char* name : {"OstrelData.txt", "OstrelData.csv", "wxtext.txt", "ostrelUI.txt", "APRS.txt"})
        QFile::remove(file(name));
    p->settings.comms.fromnet = true;
    emit p->publishing.TimUI.tick();
    for (const char* name : {"OstrelData.txt", "OstrelData.csv", "wxtext.txt", "ostrelUI.txt", "APRS.txt"})
        EXPECT_FALSE(exists(name)) << name;
}

TEST_F(Publishing, UtcTextsFollowEachReadingOnceStartUpIsComplete)
{
    TimeZoneScope behind("EST5EDT,M3.2.0,M11.1.0");
    start(Block().time(23, 30, 0));
    // The first block completes start-up after its time group: no texts yet.
    EXPECT_EQ(p->publishing.state.utc.webutctime, "");
    feedBlock(Block().time(23, 30, 10).bytes());
    EXPECT_EQ(p->publishing.state.utc.webutctime, "04:30:10");
    EXPECT_EQ(p->publishing.state.utc.wudateutc, "2026-12-15 04:30:10");
    EXPECT_EQ(p->publishing.state.utc.rawUTCDate, "December 15");
}

}  // namespace
