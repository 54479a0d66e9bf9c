#include "support/JobDoubles.h"
#include "support/ProgramFixture.h"
#include "support/TransportPeers.h"
#include "support/WaitLimit.h"

#include "app/ConfigLoad.h"
#include "core/DialogWait.h"
#include "app/MailJobs.h"
#include "station/LinkWatchdog.h"
#include "station/ProcessBlock.h"
#include "tools/stationsim/Encoder.h"
#include "tools/stationsim/Faults.h"
#include "tools/stationsim/Frame.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

using stationsim::kGroups;

class LinkWatchdog : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        writeIni("[Main]\nHasRun=True\n");
        load();
        p->windows().show(Form::Form1);
        logStart = int(logLines().size());
    }

    // What the station decoders do with one serial read as far as the
    // watchdog is concerned: a block whose five groups pass their checksums
    // is applied (the reading's time becomes the station's clock) and ends in
    // the per-block processing; anything else is discarded without a trace.
    void receive(const QByteArray& bytes)
    {
        if (bytes.size() != stationsim::kBlockSize || quint8(bytes[0]) != 0x8F)
            return;
        for (const auto& g : kGroups)
            if (!stationsim::checksumOk(bytes.mid(g.offset, g.length)))
                return;
        p->stationLink.clock.dtvar = station;
        p->stationLink.link.dworkingb = true;
        ProcessBlock(p->station);
        p->stationLink.link.dworkingb = false;
    }

    QByteArray goodBlock() const { return stationsim::makeBlock(stationsim::readingAt(station)); }

    QByteArray spoiltBlock() const
    {
        QByteArray b = goodBlock();
        stationsim::spoilChecksum(b, 2);
        return b;
    }

    enum class Line { Good, Garbage, Silent };

    // One minute of the line, a block every 10 s, then the watchdog's tick.
    // Returns whether the tick raised the notice.
    bool minute(Line line)
    {
        const int before = notices();
        for (int s = 0; s < 6; ++s) {
            clock.advance(10000);
            station = station.addSecs(10);
            if (line == Line::Good)
                receive(goodBlock());
            else if (line == Line::Garbage)
                receive(s % 2 ? spoiltBlock() : QByteArray(60, '\x55'));
        }
        emit p->stationLink.TimComFail.tick();
        return notices() > before;
    }

    int notices() const
    {
        int n = 0;
        for (const BalloonNotice& b : raised)
            n += b.title == "Comms Error";
        return n;
    }

    QStringList newLogLines() const { return logLines().mid(logStart); }

    QDateTime station = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    int logStart = 0;
};

const char* const kLogMessage = " Communications error - no data being received";

TEST_F(LinkWatchdog, RunsFromStartUpEveryMinute)
{
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_EQ(p->stationLink.TimComFail.interval(), 60000);
}

TEST_F(LinkWatchdog, NoStationConnectedIsReportedEveryMinute)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(minute(Line::Silent)) << i;
    EXPECT_EQ(sound.beeps, 3);
    const QStringList lines = newLogLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("12/14/2026 10:01:00 AM (Computer time)") + kLogMessage);
    EXPECT_EQ(lines[2], QStringLiteral("12/14/2026 10:03:00 AM (Computer time)") + kLogMessage);

    const BalloonNotice& n = raised.last();
    EXPECT_EQ(n.anchor, "TxtWindChill");
    EXPECT_EQ(n.text, "No data is being received from the weather station\r\nor the data being received is faulty.");
    EXPECT_EQ(n.icon, "!");
    EXPECT_EQ(n.autoCloseMs, 10000);
    EXPECT_FALSE(n.showClose);
    EXPECT_EQ(n.widthTwips, 4680);
    EXPECT_EQ(n.heightTwips, 1620);
    EXPECT_EQ(n.font, "MS Sans Serif");
}

TEST_F(LinkWatchdog, CorruptDataFromStartUpIsReported)
{
    EXPECT_TRUE(minute(Line::Garbage));
    EXPECT_TRUE(minute(Line::Garbage));
    EXPECT_FALSE(p->run.fullystarted);
}

// The tick script: data, then garbage or silence, then data again.
TEST_F(LinkWatchdog, LossOfGoodDataAfterStartUp)
{
    for (Line loss : {Line::Garbage, Line::Silent}) {
        SCOPED_TRACE(loss == Line::Garbage ? "garbage" : "silence");
        const int lines = int(newLogLines().size());
        // The tick after the last good block only sets the mark ...
        EXPECT_FALSE(minute(Line::Good));
        EXPECT_FALSE(minute(Line::Good));
        // ... the next one, a minute without a good block, reports.
        EXPECT_TRUE(minute(loss));
        EXPECT_TRUE(minute(loss));
        EXPECT_TRUE(minute(loss));
        // Good data clears it.
        EXPECT_FALSE(minute(Line::Good));
        EXPECT_FALSE(minute(Line::Good));
        const QStringList added = newLogLines().mid(lines);
        ASSERT_EQ(added.size(), 3);
        // Stamped with the last good reading's time.
        for (const QString& line : added)
            EXPECT_TRUE(line.endsWith(QLatin1String(kLogMessage))) << line.toStdString();
        EXPECT_FALSE(added[0].contains(QLatin1String("Computer time")));
    }
}

TEST_F(LinkWatchdog, ReopeningThePortWaitsForANewBlock)
{
    minute(Line::Good);
    minute(Line::Good);
    initprog(*p);  // the configuration applied again opens the port again
    EXPECT_TRUE(minute(Line::Silent));
    EXPECT_FALSE(minute(Line::Good));
}

TEST_F(LinkWatchdog, IdleWhileJobsRun)
{
    // Each long job in turn runs (a stand-in held running).
    HeldJob jobs[3];
    const LongJob kinds[] = {LongJob::FtpUpload, LongJob::Mail, LongJob::WeatherNet};
    for (int i = 0; i < 3; ++i)
        p->jobRules.attach(kinds[i], jobs[i]);
    minute(Line::Good);
    for (HeldJob& job : jobs) {
        job.hold();
        p->stationLink.link.ccheckflagb = true;
        EXPECT_FALSE(minute(Line::Silent));
        EXPECT_FALSE(minute(Line::Silent));
        EXPECT_TRUE(p->stationLink.link.ccheckflagb);
        job.release();
        p->stationLink.link.ccheckflagb = false;
    }
    EXPECT_FALSE(minute(Line::Silent));
    EXPECT_TRUE(minute(Line::Silent));
}

TEST_F(LinkWatchdog, ALanClientStopsItsTimer)
{
    p->settings.comms.fromnet = true;
    EXPECT_FALSE(minute(Line::Silent));
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    p->stationLink.TimComFail.start();  // as a dialog's end would
    EXPECT_FALSE(minute(Line::Silent));
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    EXPECT_TRUE(newLogLines().isEmpty());
}

TEST_F(LinkWatchdog, NothingWhileClosing)
{
    p->run.ProgramClosing = true;
    p->policy().firstErrorMet();
    EXPECT_FALSE(minute(Line::Silent));
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_TRUE(p->policy().DuplicateError());
    EXPECT_EQ(sound.beeps, 0);
}

TEST_F(LinkWatchdog, TickClearsDuplicateError)
{
    p->policy().firstErrorMet();
    minute(Line::Silent);
    EXPECT_FALSE(p->policy().DuplicateError());
    p->policy().firstErrorMet();
    minute(Line::Good);
    EXPECT_FALSE(p->policy().DuplicateError());
}

TEST_F(LinkWatchdog, PausedForSetupDialogsNotForMails)
{
    bool runningDuringDialog = true;
    p->windows().onShow = [&](Form f) {
        if (f != Form::frmAlarms)
            return;
        runningDuringDialog = p->stationLink.TimComFail.isActive();
        p->windows().hide(f);
    };
    openModalDialog(p->dialogHost, Form::frmAlarms, true);
    EXPECT_FALSE(runningDuringDialog);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());

    // Closed from a later event: the watchdog rests until then.
    p->windows().onShow = {};
    bool continued = false;
    openModalDialog(p->dialogHost, Form::frmAlarms, true, [&] { continued = true; });
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    QTimer::singleShot(0, [&] { p->windows().hide(Form::frmAlarms); });
    const QDeadlineTimer hung(HungMs);
    while (!continued && !hung.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(continued);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_TRUE(p->windows().mainEnabled());

    // A mail goes out to a server on loopback beside the watchdog, which
    // runs on (its ticks are idle while the mail job is busy).
    SmtpPeer smtp;
    ASSERT_TRUE(smtp.ok());
    MailSettings& mail = p->settings.internet.mail;
    mail.MailServer = QStringLiteral("127.0.0.1:%1").arg(smtp.port());
    mail.MailTo = mail.MailMyAddr = QStringLiteral("station@example.org");
    p->stationLink.link.fullystarted = true;
    bool stoppedDuringMail = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (p->mailJobs->job.running())
            stoppedDuringMail = stoppedDuringMail || !p->stationLink.TimComFail.isActive();
    });
    during.start(1);
    EXPECT_EQ(p->mailJobs->job.uploadmail({netservices::MailKind::Alarm, QStringLiteral("alarm"), {}, {}}).outcome,
              netservices::MailOutcome::Queued);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->mailJobs->job.pending() == 0; }, HungMs));
    EXPECT_FALSE(stoppedDuringMail);
    EXPECT_EQ(smtp.messageCount(), 1);
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
}

TEST_F(LinkWatchdog, AFailingLogEndsTheNoticeQuietly)
{
    // The program log cannot be written: the notice still shows, nothing else happens.
    QDir(home->path()).remove(QStringLiteral("osrprog.log"));
    ASSERT_TRUE(QDir(home->path()).mkdir(QStringLiteral("osrprog.log")));
    EXPECT_TRUE(minute(Line::Silent));
    EXPECT_TRUE(minute(Line::Silent));
    EXPECT_EQ(boxes.shown.size(), 0);
    EXPECT_FALSE(p->policy().HaveError());
}

}  // namespace
