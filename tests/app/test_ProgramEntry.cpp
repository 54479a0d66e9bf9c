#include "support/ProgramFixture.h"

#include "app/ProgramEntry.h"
#include "platform/InstanceLock.h"
#include "setup/CommsFiles.h"
#include "support/ReadOnlyFolder.h"
#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using ProgramEntry = ProgramTest;

TEST_F(ProgramEntry, FirstStartWritesTheSettingsTheLogAndSyncCfg)
{
    bool sawForm2 = false;
    answerCommsDialog([&] {
        sawForm2 = true;
        // Nothing applied yet: the dialog still has its initial states.
        EXPECT_FALSE(p->windows().isVisible(Form::Form1));
        p->settings.comms.selectPort(2);
    });
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    EXPECT_TRUE(sawForm2);

    EXPECT_EQ(ini("Main", "Version"), "Ostrel|202|251003");
    EXPECT_EQ(ini("Main", "WebComment"), "<!--empty-->");
    EXPECT_EQ(ini("Main", "WebComment2"), "<!--empty-->");
    EXPECT_EQ(ini("Main", "FTPPort"), "21");
    EXPECT_EQ(ini("Main", "UpTime"), "12/14/2026 10:00:00 AM");
    EXPECT_EQ(ini("Main", "HasRun"), "True");
    // The writer's keys, from the dialog and the start-up states of the menus.
    EXPECT_EQ(ini("Main", "fcom1"), "False");
    EXPECT_EQ(ini("Main", "fcom2"), "True");
    EXPECT_EQ(ini("Main", "fBarhpa"), "True");  // the Units dialog starts with hPa
    EXPECT_EQ(ini("Main", "fBarmb"), "False");
    EXPECT_EQ(ini("Main", "newchill"), "False");
    EXPECT_EQ(ini("Main", "fWindkph"), "True");
    EXPECT_EQ(ini("Main", "mlogftp"), "True");
    EXPECT_EQ(ini("Main", "InGraphs"), "True");
    EXPECT_EQ(ini("Main", "LogMin"), "15");
    EXPECT_EQ(ini("Main", "alRoll"), "5");
    EXPECT_EQ(ini("Main", "APRSport"), "23");
    // Keys nobody wrote keep their defaults when read.
    EXPECT_EQ(ini("Main", "Cpop"), "<missing>");
    EXPECT_TRUE(p->settings.display.Cpop);

    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0], "12/14/2026 10:00:00 AM (Computer time) Program started");

    EXPECT_EQ(read("sync.cfg"), QByteArray("True\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\nTrue\r\nFalse\r\n"
                                           "False\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n5\r\n"
                                           "False\r\n999\r\n999\r\n"));

    // The port chosen in the dialog is open, the main window shown after the
    // splash's time (its timer's tick stands in for the 5 s).
    EXPECT_EQ(port->opened, (QList<int>{2, 2}));
    EXPECT_TRUE(p->stationLink.link.SerComReady);
    ASSERT_TRUE(p->TimSplash.isActive());
    emit p->TimSplash.tick();
    EXPECT_TRUE(p->windows().isVisible(Form::Form1));
    EXPECT_FALSE(p->windows().isLoaded(Form::frmStart));
}

// The first run's Comms/Files dialog is not waited for: the entry returns
// with it open and the load goes on from its Done, events running meanwhile.
TEST_F(ProgramEntry, TheFirstRunsDialogIsOpenedAndTheLoadGoesOnFromItsDone)
{
    p->windows().onShow = nullptr;
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    EXPECT_TRUE(p->windows().isVisible(Form::Form2));
    EXPECT_TRUE(port->opened.isEmpty());
    EXPECT_FALSE(p->TimSplash.isActive());
    EXPECT_EQ(ini("Main", "HasRun"), "<missing>");

    bool served = false;
    QTimer::singleShot(0, [&] {
        served = true;
        p->settings.comms.selectPort(2);
        Form2_Command1_Click(p->setup);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->TimSplash.isActive(); }, HungMs));
    EXPECT_TRUE(served);
    EXPECT_FALSE(p->windows().isVisible(Form::Form2));
    EXPECT_EQ(ini("Main", "HasRun"), "True");
    EXPECT_EQ(port->opened, (QList<int>{2, 2}));
    EXPECT_TRUE(p->windows().mainEnabled());
}

TEST_F(ProgramEntry, StampsAndCompletesAnExistingFile)
{
    writeIni("[Main]\nVersion=Ostrel|201|240101\nHasRun=True\nFTPPort=2121\nWebComment=\nWebComment2=Hello\n");
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    EXPECT_EQ(ini("Main", "Version"), "Ostrel|202|251003");
    EXPECT_EQ(ini("Main", "FTPPort"), "2121");
    EXPECT_EQ(ini("Main", "WebComment"), "<!--empty-->");
    EXPECT_EQ(ini("Main", "WebComment2"), "Hello");
    EXPECT_EQ(p->publishing.XTFtp1.ServerPort, 2121);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ProgramEntry, SplashStaysFiveSecondsWhileEventsRun)
{
    writeIni("[Main]\nHasRun=True\n");
    clock.time = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    const quint32 before = clock.ticks;
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    // The entry returns with the splash up: nothing but the port's rest of
    // 500 ms was slept.
    EXPECT_EQ(clock.ticks - before, 500u);
    EXPECT_TRUE(p->windows().isVisible(Form::frmStart));
    EXPECT_FALSE(p->windows().isVisible(Form::Form1));
    ASSERT_TRUE(p->TimSplash.isActive());
    EXPECT_EQ(p->TimSplash.interval(), 5000);

    // Events run while it is up; its timer brings the main window.
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->windows().isVisible(Form::Form1); }, HungMs));
    EXPECT_TRUE(served);
    EXPECT_FALSE(p->windows().isLoaded(Form::frmStart));
    EXPECT_FALSE(p->TimSplash.isActive());
}

TEST_F(ProgramEntry, SecondInstanceInTheSameFolderChangesNothing)
{
    writeIni("[Main]\nHasRun=True\nVersion=old\n");
    platform::InstanceLock first(home->path());
    ASSERT_TRUE(first.acquire());
    std::unique_ptr<platform::InstanceLock> lock;
    EXPECT_FALSE(Ostrelsubmain::Main(*p, lock));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Ostrel is already running on this computer,\r\n"
                                   "You can not run more than one instance of the program");
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ini("Main", "Version"), "old");
    EXPECT_FALSE(QFile::exists(file("osrprog.log")));

    // Another program folder is another installation.
    QTemporaryDir other;
    platform::InstanceLock elsewhere(other.path());
    EXPECT_TRUE(elsewhere.acquire());
}

// A program folder it cannot write (a read-only mount, a folder of another
// user) is told as such, with the folder and the system's reason: it is no
// running copy.
TEST_F(ProgramEntry, AReadOnlyProgramFolderIsToldNotTakenForARunningCopy)
{
    writeIni("[Main]\nHasRun=True\nVersion=old\n");
    ReadOnlyFolder readOnly(home->path());
    if (!readOnly.ok())
        GTEST_SKIP() << "no way to make a folder read-only here";
    std::unique_ptr<platform::InstanceLock> lock;
    EXPECT_FALSE(Ostrelsubmain::Main(*p, lock));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Ostrel can't write to its program folder\r\n" + home->path() + "\r\n"
                                       + readOnly.reason());
    EXPECT_EQ(boxes.shown[0].title, "Ostrel");
    EXPECT_EQ(ini("Main", "Version"), "old");
}

// Temporaries of writes a kill interrupted are removed at the next start,
// with one log line; a copy refused by the running one removes nothing.
TEST_F(ProgramEntry, StaleTemporariesGoAtStartWithOneLogLine)
{
    writeIni("[Main]\nHasRun=True\n");
    const QStringList stale{"Ostrel.ini.Ab12Cd", "grafdata.dat.x1Y2z3", "sync.cfg.QwErTy"};
    for (const QString& n : stale + QStringList{"notes.txt.backup", "Ostrel.ini.old"})
        write(n, "partial");

    auto first = std::make_unique<platform::InstanceLock>(home->path());
    ASSERT_TRUE(first->acquire());
    {
        std::unique_ptr<platform::InstanceLock> lock;
        EXPECT_FALSE(Ostrelsubmain::Main(*p, lock));
    }
    for (const QString& n : stale)
        EXPECT_TRUE(QFile::exists(file(n))) << n.toStdString();
    EXPECT_FALSE(QFile::exists(file("osrprog.log")));

    first.reset();
    boxes.shown.clear();
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    for (const QString& n : stale)
        EXPECT_FALSE(QFile::exists(file(n))) << n.toStdString();
    EXPECT_TRUE(QFile::exists(file("notes.txt.backup")));
    EXPECT_TRUE(QFile::exists(file("Ostrel.ini.old")));
    const QStringList log = logLines();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], "12/14/2026 10:00:00 AM (Computer time) Removed 3 temporary file(s) left by an interrupted "
                      "write: Ostrel.ini.Ab12Cd, grafdata.dat.x1Y2z3, sync.cfg.QwErTy");
    EXPECT_EQ(log[1], "12/14/2026 10:00:00 AM (Computer time) Program started");
    EXPECT_EQ(logLines().filter("temporary").size(), 1);
}

// A page run a kill cut short leaves its work files in the program folder;
// they go at the next start, in the line of the other temporaries. Files of
// other names stay.
TEST_F(ProgramEntry, WorkFilesOfAPageRunCutShortGoAtStart)
{
    writeIni("[Main]\nHasRun=True\n");
    const QStringList work{"ostrelraw.txt.new", "temphtml.html", "temphtml150.html", "temphtml7.html",
                           "tempwap.wml"};
    const QStringList others{"temphtml200.html", "temphtmlx.html", "myhtml7.html", "osrxauto7.html"};
    for (const QString& n : QStringList{"Ostrel.ini.Ab12Cd"} + work + others)
        write(n, "partial");
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    for (const QString& n : work)
        EXPECT_FALSE(QFile::exists(file(n))) << n.toStdString();
    for (const QString& n : others)
        EXPECT_TRUE(QFile::exists(file(n))) << n.toStdString();
    const QStringList log = logLines().filter("temporary");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "12/14/2026 10:00:00 AM (Computer time) Removed 6 temporary file(s) left by an interrupted "
                      "write: Ostrel.ini.Ab12Cd, " + work.join(", "));
}

// The Local Save folder is swept too, for the names the program writes
// there (the pages under their web names, the copied files, the data log's
// and the almanac's copies); other files there are left alone.
TEST_F(ProgramEntry, StaleTemporariesOfTheLocalSaveFolderGoToo)
{
    QTemporaryDir local;
    writeIni(("[Main]\nHasRun=True\n[FTP]\nLocalPath=" + local.path() + "\nFTPRemoteFile=index.html\n").toUtf8());
    const QStringList stale{"index.html.Ab12Cd", "index150.html.Qq11Ww", "index7.html.zzzzzz", "ostrel.dat.nslq8u",
                            "ostrelUI.txt.okJfYB"};
    const QStringList others{"notes.txt.abcdef", "index.html.old", "weather.html.abcdef", "ostrel.dat",
                             "Ostrel.ini.Ab12Cd"};
    for (const QString& n : stale + others) {
        QFile f(local.filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    std::unique_ptr<platform::InstanceLock> lock;
    ASSERT_TRUE(Ostrelsubmain::Main(*p, lock));
    for (const QString& n : stale)
        EXPECT_FALSE(QFile::exists(local.filePath(n))) << n.toStdString();
    for (const QString& n : others)
        EXPECT_TRUE(QFile::exists(local.filePath(n))) << n.toStdString();
    const QStringList log = logLines().filter("temporary");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "12/14/2026 10:00:00 AM (Computer time) Removed 5 temporary file(s) left by an interrupted "
                      "write in the Local Save folder " + local.path() + ": " + stale.join(", "));
}

TEST_F(ProgramEntry, OnlyTheWatchdogRunsAfterTheLoad)
{
    writeIni("[Main]\nHasRun=True\n");
    load();
    EXPECT_TRUE(p->stationLink.TimComFail.isActive());
    EXPECT_EQ(p->stationLink.TimComFail.interval(), 60000);
    const std::pair<platform::Timer*, int> stopped[] = {
        {&p->stationLink.Timer2, 1500},        {&p->stationLink.TimAlarm, 27000},
        {&p->TimDisplay, 3900},                {&p->publishing.TimerFTP, 10000},
        {&p->publishing.TimUI, 60000},         {&p->graphing.GrFailTimer, 10000},
        {&p->netServices.timWU, 60000},        {&p->dayRecords.TimLog, 60000},
        {&p->publishing.TimFTPTOT, 50000},
    };
    for (const auto& [t, ms] : stopped) {
        EXPECT_FALSE(t->isActive());
        EXPECT_EQ(t->interval(), ms);
    }
    // Menus that wait for the data flow.
    EXPECT_FALSE(p->menus.mnuInternet.Enabled);
    EXPECT_FALSE(p->menus.mnuLogAPRS.Enabled);
    EXPECT_FALSE(p->buttons.fmb[2].Enabled);
    EXPECT_TRUE(p->buttons.fmb[6].Enabled);
    EXPECT_EQ(p->fields.MonthNames[10], "October");
    EXPECT_EQ(p->dayRecords.additional.started.Text, "14 Dec 2026 10:00:00");
    EXPECT_FALSE(p->policy().DuplicateError());
}

TEST_F(ProgramEntry, LanClientOpensNoPortAndStopsTheWatchdog)
{
    writeIni("[Main]\nHasRun=True\nfromnet=True\nmlogftp=True\n");
    load();
    EXPECT_TRUE(port->opened.isEmpty());
    EXPECT_FALSE(p->stationLink.TimComFail.isActive());
    EXPECT_FALSE(p->settings.log.mlogftp);
    EXPECT_FALSE(p->menus.mnulogFTP.Enabled);
    EXPECT_FALSE(p->menus.mnuFTPdebug.Enabled);
    EXPECT_FALSE(p->exitState.MailInitialised);
}

TEST_F(ProgramEntry, UnwritableLogEndsTheLoadAfterOneRetry)
{
    writeIni("[Main]\nHasRun=True\n");
    QDir(home->path()).mkdir("osrprog.log");  // a folder where the log should be
    load();
    EXPECT_EQ(sound.beeps, 2);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "Unrecoverable error 75 Path/File access error: " + file("osrprog.log")
                                       + ": Is a directory encountered in Load.\r\nOstrel will now exit.");
    EXPECT_TRUE(p->policy().HaveError());
    EXPECT_EQ(process.endCount, 1);
    EXPECT_NE(process.lastCode, 0);
    EXPECT_TRUE(port->opened.isEmpty());  // the load never got to the configuration
}

}  // namespace
