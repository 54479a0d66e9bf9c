#include "support/JobDoubles.h"
#include "support/LanPorts.h"
#include "support/ProgramFixture.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include "lan/NetSockets.h"
#include "app/MailJobs.h"
#include "core/WindowActions.h"
#include "station/ProcessBlock.h"
#include "formatting/ReadingFormat.h"
#include "ui/AdditionalDataWindow.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

class ProcessBlockTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
    }

    // A freshly loaded program, its main window shown, the station's clock
    // and the computer's agreeing.
    void start()
    {
        p = std::make_unique<Program>(nullptr, std::make_unique<FakeCommPort>());
        p->IniFile.File = file("Ostrel.ini");
        raised.record(p->windows());
        clock.time = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
        writeIni("[Main]\nHasRun=True\nUpTime=12/14/2026 10:00:00 AM\n");
        load();
        p->windows().show(Form::Form1);
        p->stationLink.clock.dtvar = clock.time;
    }

    // One block through the per-block processing, inside a receive pass; the
    // station's clock and the computer's move on 10 s.
    void block()
    {
        p->stationLink.link.dworkingb = true;
        ProcessBlock(p->station);
        clock.advance(10000);
        p->stationLink.clock.dtvar = p->stationLink.clock.dtvar.addSecs(10);
    }

    int notices(const QString& title) const
    {
        int n = 0;
        for (const BalloonNotice& b : raised)
            n += b.title == title;
        return n;
    }
};

struct CountCase {
    int blocks;
    int dataSave;
    int resetMailSend;
    int saves;
    bool alarmMailSentAfter;  // was set before the run
};

// Runs n blocks; before each, the decoders' standing alarm, which the
// periodic save clears with its saves: it shows which blocks saved.
TEST_F(ProcessBlockTest, BlockCountTable)
{
    const CountCase cases[] = {
        {1, 1, 0, 0, true},
        {2, 2, 0, 0, true},
        {30, 0, 1, 1, true},
        {31, 1, 1, 1, true},
        {210, 0, 0, 7, false},  // the 7th save re-arms the alarm mail
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.blocks);
        start();
        p->stationLink.alarm.AlarmMailSent = true;
        int saves = 0;
        for (int i = 1; i <= c.blocks; ++i) {
            p->stationLink.alarm.AlarmCondition = true;
            p->stationLink.alarm.AlarmReason = QStringLiteral("High outdoor temperature");
            block();
            const bool saved = !p->stationLink.alarm.AlarmCondition && p->stationLink.alarm.AlarmReason.isEmpty();
            EXPECT_EQ(saved, i % 30 == 0) << "block " << i;
            saves += saved;
            EXPECT_TRUE(p->run.fullystarted);
        }
        EXPECT_EQ(p->periodicSave.DataSave, c.dataSave);
        EXPECT_EQ(p->periodicSave.ResetMailSend, c.resetMailSend);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(p->stationLink.alarm.AlarmMailSent, c.alarmMailSentAfter);
        EXPECT_TRUE(p->dayRecords.TimLog.isActive());
        EXPECT_TRUE(p->graphing.GrFailTimer.isActive());
        EXPECT_TRUE(p->publishing.TimUI.isActive());
        EXPECT_TRUE(p->stationLink.link.Rflagb);
        EXPECT_TRUE(p->stationLink.link.fullstartup);
        EXPECT_FALSE(p->stationLink.link.gotcomms);
        EXPECT_EQ(notices("Clock Error"), 0);
    }
}

TEST_F(ProcessBlockTest, FirstBlockCompletesStartUpOnAStationPc)
{
    EXPECT_FALSE(p->menus.mnuInternet.Enabled);
    EXPECT_FALSE(p->dayRecords.TimLog.isActive());
    EXPECT_FALSE(p->publishing.TimUI.isActive());
    block();
    const MainMenus& m = p->menus;
    EXPECT_TRUE(p->run.fullystarted);
    EXPECT_TRUE(p->dayRecords.TimLog.isActive());
    for (const MenuItem* item : {&m.mnuInternet, &m.mnuDisplayLog, &m.mnulogFTP, &m.mnulogMail, &m.mnuEditComment,
                                 &m.mnuEditComment2, &m.mnuEditDSR, &m.mnuLogWU, &m.mnuLogHW, &m.mnuLogAPRS})
        EXPECT_TRUE(item->Enabled);
    // The graphs are not shown yet: the buttons wait for them.
    EXPECT_FALSE(p->buttons.fmb[2].Enabled);
    EXPECT_FALSE(m.mnuDisplayAlmanac.Enabled);
    EXPECT_FALSE(p->netServices.internetDialog.cmdFTP.Enabled);
    p->graphing.graph.activity.GraphsDisplayed = true;
    block();
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(p->buttons.fmb[i].Enabled);
    EXPECT_TRUE(m.mnuDisplayAlmanac.Enabled);
    EXPECT_TRUE(p->netServices.internetDialog.cmdFTP.Enabled);
    // The mail's server, recipient and sender are empty.
    EXPECT_FALSE(p->netServices.internetDialog.cmdMail.Enabled);
    EXPECT_TRUE(p->netServices.internetDialog.cmdUpload.Enabled);
    MailSettings& mail = p->settings.internet.mail;
    mail.MailServer = QStringLiteral("127.0.0.1");
    mail.MailTo = QStringLiteral("to@example.org");
    mail.MailMyAddr = QStringLiteral("me@example.org");
    block();
    EXPECT_TRUE(p->netServices.internetDialog.cmdFTP.Enabled);
    EXPECT_TRUE(p->netServices.internetDialog.cmdMail.Enabled);
    EXPECT_TRUE(p->netServices.internetDialog.cmdUpload.Enabled);
}

TEST_F(ProcessBlockTest, FirstBlockOnALanClient)
{
    p->settings.comms.fromnet = true;
    p->menus.mnuDisplayLog.Enabled = true;
    p->graphing.graph.activity.GraphsDisplayed = true;
    block();
    const MainMenus& m = p->menus;
    EXPECT_TRUE(p->run.fullystarted);
    EXPECT_TRUE(p->dayRecords.TimLog.isActive());
    EXPECT_FALSE(m.mnuInternet.Enabled);
    for (const MenuItem* item : {&m.mnuDisplayLog, &m.mnulogFTP, &m.mnulogMail, &m.mnuEditComment,
                                 &m.mnuEditComment2, &m.mnuEditDSR})
        EXPECT_FALSE(item->Enabled);
    EXPECT_FALSE(p->stationLink.link.Rflagb);  // the serial watchdog is not used by a client
    EXPECT_FALSE(p->netServices.internetDialog.cmdFTP.Enabled);
    EXPECT_TRUE(p->buttons.fmb[2].Enabled);
}

// The periodic save clears the standing alarm: its clearing is the sign of
// the save.
TEST_F(ProcessBlockTest, ASaveHeldByALanRequestComesWithTheFirstBlockAfterIt)
{
    for (int i = 0; i < 29; ++i)
        block();
    p->lanShare.sync.HandlingIPData = true;
    p->stationLink.alarm.AlarmCondition = true;
    block();
    block();
    EXPECT_TRUE(p->stationLink.alarm.AlarmCondition);
    EXPECT_EQ(p->periodicSave.DataSave, 31);
    p->lanShare.sync.HandlingIPData = false;
    block();
    EXPECT_FALSE(p->stationLink.alarm.AlarmCondition);
    EXPECT_EQ(p->periodicSave.DataSave, 0);
    EXPECT_EQ(p->periodicSave.ResetMailSend, 1);
}

struct ClockCase {
    QTime computer;
    QDateTime station;
    bool lanClient;
    bool notice;
};

TEST_F(ProcessBlockTest, ClockCheckFromTheSecondBlock)
{
    const QDate d(2026, 12, 14);
    const ClockCase cases[] = {
        {QTime(10, 0, 0), QDateTime(d, QTime(10, 31, 0)), false, true},
        {QTime(10, 0, 0), QDateTime(d, QTime(10, 30, 59)), false, false},  // 30 minute boundaries
        {QTime(10, 0, 59), QDateTime(d, QTime(10, 31, 0)), false, true},   // 31 boundaries, 30 min 1 s
        {QTime(10, 31, 0), QDateTime(d, QTime(10, 0, 0)), false, true},    // station behind
        {QTime(10, 30, 0), QDateTime(d, QTime(10, 0, 0)), false, false},
        {QTime(0, 10, 0), QDateTime(d.addDays(-1), QTime(23, 39, 0)), false, true},  // across midnight
        {QTime(10, 0, 0), QDateTime(d, QTime(12, 0, 0)), true, false},  // a LAN client never checks
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.station.toString().toStdString());
        start();
        p->settings.comms.fromnet = c.lanClient;
        clock.time = QDateTime(d, c.computer);
        p->stationLink.clock.dtvar = c.station;
        p->stationLink.link.dworkingb = true;
        ProcessBlock(p->station);  // the first block only completes start-up
        EXPECT_EQ(notices("Clock Error"), 0);
        ProcessBlock(p->station);
        ProcessBlock(p->station);  // repeated on every block while the clocks disagree
        ASSERT_EQ(notices("Clock Error"), c.notice ? 2 : 0);
        if (c.notice) {
            const BalloonNotice& n = raised.last();
            EXPECT_EQ(n.anchor, "TxtWindChill");
            EXPECT_EQ(n.text, "Your computer clock and the weather station clock are are more than 30 minutes "
                              "different. You should adjust which ever one is incorrectly set.");
            EXPECT_EQ(n.icon, "!");
            EXPECT_EQ(n.autoCloseMs, 5000);
            EXPECT_FALSE(n.showClose);
            EXPECT_EQ(n.widthTwips, 4680);
            EXPECT_EQ(n.heightTwips, 1620);
            EXPECT_EQ(n.font, "MS Sans Serif");
        }
    }
}

// A console whose clock stays apart from the computer's (a clock left on
// standard time after the change to daylight saving) raises its notice on
// every block for as long as the program runs: the program keeps it once,
// and what it keeps of other notices, each raised with a text of its own,
// stays within its few.
TEST_F(ProcessBlockTest, NoticesKeptStayBoundedWhileTheClocksDisagree)
{
    p->stationLink.clock.dtvar = clock.time.addSecs(-3600);
    for (int i = 1; i <= 10000; ++i) {
        block();
        if (i % 100 == 0)
            raiseNotice(p->windows(), QStringLiteral("TxtHeatInd"), QStringLiteral("FTP Message"),
                        QStringLiteral("upload %1").arg(i), QStringLiteral("i"), 5000);
        ASSERT_LE(p->windows().notices().size(), WindowSystem::KeptNotices) << "block " << i;
    }
    EXPECT_EQ(notices("Clock Error"), 9999);  // the first block only completes start-up
    const QList<BalloonNotice>& kept = p->windows().notices();
    auto clockError = [](const BalloonNotice& n) { return n.title == "Clock Error"; };
    EXPECT_EQ(std::count_if(kept.cbegin(), kept.cend(), clockError), 1);
    EXPECT_EQ(kept.last().text, "upload 10000");
    EXPECT_EQ(kept[kept.size() - 2].title, "Clock Error");  // raised again, it moved up to its latest place
}

TEST_F(ProcessBlockTest, OutputTimersWaitWhileASetupDialogIsOpen)
{
    auto& net = p->settings.internet;
    net.ftp.LocalSave = true;
    net.weathernet.APRSactive = true;
    for (Form dialog : {Form::Form2, Form::OstrelFTPSetup, Form::frmSetupUnits}) {
        SCOPED_TRACE(formName(dialog));
        p->windows().show(dialog);
        block();
        EXPECT_FALSE(p->publishing.TimerFTP.isActive());
        EXPECT_FALSE(p->netServices.timWU.isActive());
        EXPECT_FALSE(p->publishing.TimUI.isActive());
        EXPECT_TRUE(p->graphing.GrFailTimer.isActive());
        p->windows().hide(dialog);
    }
    block();
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());
    EXPECT_TRUE(p->netServices.timWU.isActive());
    EXPECT_TRUE(p->publishing.TimUI.isActive());
}

struct TimerSwitchCase {
    bool ftp, local, wu, hw, aprs;
    bool timerFtp, timWU;
};

TEST_F(ProcessBlockTest, OutputTimersAsTheSettingsAsk)
{
    const TimerSwitchCase cases[] = {
        {false, false, false, false, false, false, false},
        {true, false, false, false, false, true, false},
        {false, true, false, false, false, true, false},
        {false, false, true, false, false, false, true},
        {false, false, false, true, false, false, true},
        {false, false, false, false, true, false, true},
    };
    for (const TimerSwitchCase& c : cases) {
        start();
        auto& net = p->settings.internet;
        net.ftp.FTPen = c.ftp;
        net.ftp.LocalSave = c.local;
        net.weathernet.WUactive = c.wu;
        net.weathernet.HWactive = c.hw;
        net.weathernet.APRSactive = c.aprs;
        block();
        EXPECT_EQ(p->publishing.TimerFTP.isActive(), c.timerFtp);
        EXPECT_EQ(p->netServices.timWU.isActive(), c.timWU);
        EXPECT_TRUE(p->publishing.TimUI.isActive());
    }
}

// (The cycle given up on the 33rd block: tests/app/test_FtpPublishing.cpp.)
TEST_F(ProcessBlockTest, StuckFtpSessionIsClosedOnThe33rdBusyBlock)
{
    p->settings.internet.ftp.FTPen = true;
    p->windows().show(Form::frmSetupUnits);  // the watchdog runs with a dialog open
    p->publishing.TimerFTP.start();
    auto busyBlock = [&] {
        p->stationLink.live.lampLit[StatusLamp::Ftp] = true;
        p->publishing.upload.FTPError = p->publishing.upload.FTPConnectFailed = p->publishing.upload.GenFTPError = true;
        block();
    };
    for (int i = 0; i < 32; ++i)
        busyBlock();
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 32);
    p->stationLink.live.lampLit[StatusLamp::Ftp] = false;
    block();  // one idle block resets the count
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 0);
    for (int i = 0; i < 32; ++i)
        busyBlock();
    EXPECT_TRUE(p->publishing.upload.FTPError);
    busyBlock();
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 0);
    EXPECT_FALSE(p->publishing.upload.FTPError);
    EXPECT_FALSE(p->publishing.upload.FTPConnectFailed);
    EXPECT_FALSE(p->publishing.upload.GenFTPError);
    EXPECT_TRUE(p->publishing.TimerFTP.isActive());

    // Without FTP upload and local save the count is left alone.
    p->settings.internet.ftp.FTPen = false;
    p->publishing.upload.chkFTPcount = 5;
    busyBlock();
    EXPECT_EQ(p->publishing.upload.chkFTPcount, 5);
}

// The station PC's synchronisation socket on its fixed port, under the LAN
// ports' lock.
class LanSyncSocket : public ProcessBlockTest {
    LanPortsLock lock_;
};

TEST_F(LanSyncSocket, ListeningSocketIsReopenedAfter13Blocks)
{
    p->settings.comms.bcastnet = true;
    p->lanShare.syncsock.Close();
    for (int i = 0; i < 12; ++i)
        block();
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckClosed);
    EXPECT_EQ(p->lanShare.sync.chkssock, 12);
    block();
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckListening);
    EXPECT_EQ(p->lanShare.sync.chkssock, 0);
    block();
    EXPECT_EQ(p->lanShare.sync.chkssock, 0);

    // A client connection held on the socket counts as not listening (the
    // server takes a listed client once the graph data is loaded). The
    // client asks for the status after every block, so the server's idle
    // limit (a minute on the program's clock) never closes it.
    p->settings.comms.iplist = {QStringLiteral("127.0.0.1")};
    p->graphing.graph.havegrafdata = true;
    QTcpSocket client;
    QByteArray got;
    QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
    client.connectToHost(QStringLiteral("127.0.0.1"), lanports::Sync);
    ASSERT_TRUE(client.waitForConnected(HungMs));
    (void)QTest::qWaitFor([&] { return p->lanShare.syncsock.State() == platform::Winsock::sckConnected; }, HungMs);
    ASSERT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckConnected);
    for (int i = 0; i < 12; ++i) {
        block();
        got.clear();
        client.write("cmdServerStatus,");
        ASSERT_TRUE(QTest::qWaitFor([&] { return got.endsWith("cmdServerIsOK,"); }, HungMs)) << i;
    }
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckConnected);
    block();
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckListening);
}

TEST_F(LanSyncSocket, ATakenSyncPortDoesNotStopTheProgram)
{
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::AnyIPv4, lanports::Sync));
    p->settings.comms.bcastnet = true;
    p->lanShare.syncsock.Close();
    for (int i = 0; i < 13; ++i)
        block();
    EXPECT_EQ(p->lanShare.syncsock.State(), platform::Winsock::sckClosed);
    EXPECT_EQ(p->lanShare.sync.chkssock, 0);
    EXPECT_EQ(boxes.shown.size(), 0);
    EXPECT_FALSE(p->policy().HaveError());
    EXPECT_EQ(process.endCount, 0);
}

TEST_F(ProcessBlockTest, GraphsShownCloseTheSyncWindowAndMinimiseUntilRestored)
{
    p->graphing.graph.activity.GraphsDisplayed = true;
    p->settings.display.Hide = true;
    p->windows().show(Form::frmSync);
    block();
    EXPECT_FALSE(p->windows().isLoaded(Form::frmSync));
    EXPECT_EQ(p->windows().mainState(), WindowState::Minimized);
    p->windows().setMainState(WindowState::Normal);
    block();  // minimised again on every block ...
    EXPECT_EQ(p->windows().mainState(), WindowState::Minimized);
    p->windows().setMainState(WindowState::Normal);
    p->desktop.manrestored = true;  // ... until the user restores the window
    block();
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);

    // No minimising while an FTP upload runs.
    p->desktop.manrestored = false;
    HeldJob upload;
    p->jobRules.attach(LongJob::FtpUpload, upload);
    upload.hold();
    block();
    EXPECT_EQ(p->windows().mainState(), WindowState::Normal);
}

struct SensorResetCase {
    bool sensorWindowShown, noErrorPop, noCCPop;
    bool boxesReset, flagsCleared;
};

TEST_F(ProcessBlockTest, SensorErrorDisplayReset)
{
    const SensorResetCase cases[] = {
        {false, false, false, true, true},
        {true, false, false, false, false},
        {true, true, false, true, false},
        {true, false, true, true, false},
        {false, true, false, true, true},
        {false, false, true, true, true},
        {false, true, true, true, false},
    };
    for (const SensorResetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensorWindowShown << c.noErrorPop << c.noCCPop);
        start();
        if (c.sensorWindowShown)
            p->windows().show(Form::OstrelSensor);
        p->settings.display.ErrorPop = c.noErrorPop;
        p->settings.display.CCPop = c.noCCPop;
        CurrentConditions& cc = p->stationLink.cc;
        for (BoxMarks& m : cc.marks)
            m.sensorError = true;
        cc.peakRainMarks.sensorError = true;
        SensorStatus& s = p->stationLink.sensors;
        s.werrorlog = s.rerrorlog = s.pewgerr = s.pecfgerr = s.pernerr = s.peiterr = true;
        block();
        for (ValueBox::Index i : ValueBox::SensorErrorBoxes)
            EXPECT_EQ(!cc.marks[i].sensorError, c.boxesReset) << i;
        EXPECT_EQ(!cc.peakRainMarks.sensorError, c.boxesReset);
        // Not boxes that show a sensor error.
        EXPECT_TRUE(cc.marks[ValueBox::AverageWind].sensorError);
        EXPECT_TRUE(cc.marks[ValueBox::WindDirection].sensorError);
        for (bool flag : {s.werrorlog, s.rerrorlog, s.pewgerr, s.pecfgerr, s.pernerr, s.peiterr})
            EXPECT_EQ(flag, !c.flagsCleared);
    }
}

struct UptimeCase {
    const char* stored;  // [Main] UpTime; nullptr: no key
    QDateTime now;
    const char* text;
};

TEST_F(ProcessBlockTest, UptimeTexts)
{
    const QDate d(2026, 12, 14);
    const UptimeCase cases[] = {
        {"12/14/2026 10:00:00 AM", QDateTime(d, QTime(10, 0, 30)), "0 Days 0 Hours 0 Minutes"},
        {"12/14/2026 10:00:00 AM", QDateTime(d.addDays(1), QTime(11, 1, 0)), "1 Day 1 Hour 1 Minute"},
        {"12/14/2026 10:00:00 AM", QDateTime(d.addDays(2), QTime(11, 0, 0)), "2 Days 1 Hour 0 Minutes"},
        {"12/14/2026 10:00:59 AM", QDateTime(d, QTime(10, 1, 0)), "0 Days 0 Hours 1 Minute"},
        {"12/14/2026 10:00:00 AM", QDateTime(d, QTime(12, 59, 0)), "0 Days 2 Hours 59 Minutes"},
        {"12/14/2026", QDateTime(d.addDays(10), QTime(0, 2, 0)), "10 Days 0 Hours 2 Minutes"},
        {nullptr, QDateTime(d, QTime(12, 0, 0)), "0 Days 0 Hours 0 Minutes"},
        {"not a date", QDateTime(d, QTime(12, 0, 0)), "0 Days 0 Hours 0 Minutes"},
    };
    for (const UptimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        writeIni(c.stored ? QByteArray("[Main]\nHasRun=True\nUpTime=") + c.stored + "\n"
                          : QByteArray("[Main]\nHasRun=True\n"));
        clock.time = c.now;
        p->stationLink.clock.dtvar = c.now;
        p->stationLink.link.dworkingb = true;
        ProcessBlock(p->station);
        // The additional window's running time.
        const std::optional<qint64> minutes = p->stationLink.uptime.minutes();
        ASSERT_TRUE(minutes.has_value());
        EXPECT_EQ(uptimeText(*minutes), QString::fromLatin1(c.text));
    }
}

TEST_F(ProcessBlockTest, CaptionShowsTheValuesWhileMinimised)
{
    p->stationLink.cc.outdoorTemp.set(21.3, p->units);
    p->stationLink.cc.outdoorHum.set(56, p->units);
    p->stationLink.cc.outdoorHum.digits = {0x56, 2};  // as the console sent them
    p->windows().setMainState(WindowState::Minimized);
    block();
    EXPECT_TRUE(p->stationLink.live.caption.minimised);
    EXPECT_EQ(p->stationLink.live.caption.outdoorTemp, p->stationLink.cc.outdoorTemp);
    EXPECT_EQ(p->stationLink.live.caption.outdoorHum, p->stationLink.cc.outdoorHum);
    // The caption's texts are the value boxes'.
    EXPECT_EQ(fmt::outdoorTemperature(p->stationLink.live.caption.outdoorTemp, fmt::Purpose::Box).trimmed(),
              QString::fromUtf8("+21.3 °C"));
    EXPECT_EQ(fmt::outdoorHumidity(p->stationLink.live.caption.outdoorHum, fmt::Purpose::Box).trimmed(), "56 %");
    p->windows().setMainState(WindowState::Normal);
    block();
    EXPECT_EQ(p->stationLink.live.caption, CaptionReading{});
}

// Counts the alarm mails started: each marks the alarm as mailed (no server
// is named, so each send fails at once and is logged).
int runStandingAlarm(Program& p, FakeClock& clock, int blocks, QList<int>* mailedAt)
{
    int mails = 0;
    for (int i = 1; i <= blocks; ++i) {
        p.stationLink.alarm.AlarmCondition = true;  // raised again by every block's decoders
        const bool mailedBefore = p.stationLink.alarm.AlarmMailSent;
        p.stationLink.link.dworkingb = true;
        ProcessBlock(p.station);
        p.stationLink.link.dworkingb = false;
        // The pass has returned: the mail it asked for goes out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return p.mailJobs->job.pending() == 0; }, HungMs));
        clock.advance(10000);
        if (!mailedBefore && p.stationLink.alarm.AlarmMailSent) {
            ++mails;
            if (mailedAt)
                *mailedAt << i;
        }
    }
    return mails;
}

TEST_F(ProcessBlockTest, StandingAlarmMailsOnceThenAfterEvery7thSave)
{
    p->alarmSettings.chkAlarmMail = true;
    QList<int> mailedAt;
    runStandingAlarm(*p, clock, 421, &mailedAt);
    // Block 210 clears the mark but also the alarm: the next block mails.
    EXPECT_EQ(mailedAt, (QList<int>{1, 211, 421}));
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());  // the mail job restarts the watchdog
}

TEST_F(ProcessBlockTest, NoAlarmMailWithoutTheSwitchOnALanClientOrWhileMailIsBusy)
{
    EXPECT_EQ(runStandingAlarm(*p, clock, 3, nullptr), 0);
    p->alarmSettings.chkAlarmMail = true;
    HeldJob mailing;
    p->jobRules.attach(LongJob::Mail, mailing);
    mailing.hold();
    EXPECT_EQ(runStandingAlarm(*p, clock, 3, nullptr), 0);
    mailing.release();
    p->settings.comms.fromnet = true;
    EXPECT_EQ(runStandingAlarm(*p, clock, 3, nullptr), 0);
    EXPECT_FALSE(p->stationLink.alarm.AlarmMailSent);
}

// The alarm mail is only asked for inside the pass: nothing of its send runs
// there (no event is processed), and it goes out once the pass has returned.
TEST_F(ProcessBlockTest, AlarmMailGoesOutAfterThePass)
{
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    MailSettings& mail = p->settings.internet.mail;
    mail.MailServer = QStringLiteral("127.0.0.1:%1").arg(smtp.port());
    mail.MailTo = mail.MailMyAddr = QStringLiteral("station@example.org");
    p->stationLink.link.fullystarted = true;
    p->alarmSettings.chkAlarmMail = true;
    p->stationLink.alarm.AlarmCondition = true;
    bool fired = false, passGuarded = false, duringMail = false;
    QTimer::singleShot(0, [&] {
        fired = true;
        passGuarded = p->stationLink.link.dworkingb;
        duringMail = p->mailJobs->job.running();
    });
    p->stationLink.link.dworkingb = true;
    ProcessBlock(p->station);
    EXPECT_FALSE(fired);  // no event ran inside the pass
    EXPECT_TRUE(p->mailJobs->job.running());
    EXPECT_TRUE(p->stationLink.link.dworkingb);  // the pass clears it at its own end
    EXPECT_TRUE(p->stationLink.alarm.AlarmMailSent);
    EXPECT_EQ(smtp.messageCount(), 0);
    p->stationLink.link.dworkingb = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->mailJobs->job.pending() == 0; }, HungMs));
    EXPECT_TRUE(fired);
    EXPECT_FALSE(passGuarded);
    EXPECT_TRUE(duringMail);
    EXPECT_EQ(smtp.messageCount(), 1);
}

}  // namespace
