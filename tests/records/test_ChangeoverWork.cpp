/*
 * Drives records::DoChangeover and records::runChangeoverBatch against a temporary program folder.
 * It checks the day files written and backed up, the order the hooks run in, the local copy of the
 * data log, and when the ostrelco.bat batch file is launched. The fixture sets the station time to
 * 08:59:55 and replaces each hook with one that appends its name to calls, so a test can compare
 * the order. By swapping one hook, a test can also inspect the files at that moment. changeover()
 * always passes the same ended day, so fields of the yesterday file can be matched by position.
 */
#include "records/ChangeoverWork.h"

#include "RecordsFixture.h"
#include "platform/Files.h"
#include "records/BatchHook.h"
#include "records/ChangeoverTrigger.h"
#include "support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using recordstest::at;

class ChangeoverWork : public RecordsTest {
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // Five seconds before nine, so the yesterday stamp one minute earlier is 08:58:55 and the
        // new today stamp ten seconds later is 09:00:05.
        ctx.dtvar = at(2026, 3, 5, 8, 59, 55);
        // Each hook only records its name; a test that needs another effect replaces one hook
        // before calling changeover().
        hooks.almanac = [this] { calls << "almanac"; };
        hooks.showYesterday = [this] { calls << "showYesterday"; };
        hooks.resetToday = [this] { calls << "resetToday"; };
        hooks.AutoGenreport = [this] { calls << "AutoGenreport"; };
        hooks.clearSummaryUploaded = [this] { calls << "summary"; };
    }

    void changeover(double counter = 1234.5)
    {
        // Only the maximum temperature, its time and rain today are set; every other field keeps
        // the record's defaults.
        records::ExtremesRecord ended;
        ended.maxtemp = 18.5, ended.maxtemptime = "13:00";
        ended.raintoday = 2.5;
        // rainatchange and rain are fixture members, so tests read afterwards what the changeover
        // left in them.
        records::DoChangeover(ended, counter, rainatchange, rain, ctx, hooks);
    }

    // The mode is set after writing, so it is what the changeover's checks see; the default 0700
    // is the owner-only case that gets run.
    void writeBatch(const QByteArray& script, unsigned mode = 0700)
    {
        write("ostrelco.bat", script);
        ::chmod(QFile::encodeName(file("ostrelco.bat")).constData(), mode);
    }

    records::ChangeoverHooks hooks;
    QStringList calls;
    double rainatchange = 0;
    RainAccounting rain;
};

TEST_F(ChangeoverWork, FirstChangeoverEver)
{
    changeover(1234.5);
    EXPECT_DOUBLE_EQ(rainatchange, 1234.5);
    EXPECT_EQ(calls, (QStringList{"almanac", "showYesterday", "resetToday", "AutoGenreport", "summary"}));
    const QStringList y = lines("ostreYDay.log");
    ASSERT_EQ(y.size(), 32);
    EXPECT_EQ(y[0], "05 Mar 2026 08:58:55");
    EXPECT_EQ(y[1], "18.5");
    EXPECT_EQ(y[18], "2.5");
    EXPECT_EQ(y[19], "1234.5");
    EXPECT_FALSE(QFile::exists(file("ostreTDay.bak")));
    EXPECT_FALSE(QFile::exists(file("ostreYDay.bak")));
    EXPECT_EQ(lines("ostreTDay.log").size(), 33);
    ASSERT_EQ(logLines.size(), 1);
    EXPECT_TRUE(logLines[0].endsWith(" Changeover process completed successfully"));
    // No ostrelco.bat exists, so nothing is launched.
    EXPECT_TRUE(launcher.started.isEmpty());
}

// The almanac's rain counts go into a today file of the new day, which the
// start-of-day load takes as today's (no catch-up, start values).
TEST_F(ChangeoverWork, TheNewDayReplacesTheEndedOneInTheTodayFile)
{
    write("ostreTDay.log", "the ended day\r\n");
    // Changing the rain state inside the almanac step shows the today file is written after that
    // step.
    hooks.almanac = [this] {
        rain.DaySinceRain = 0;
        rain.LastRain = 2.5f;
    };
    changeover();
    // Loaded an hour after the changeover, as a restart would load it.
    const auto load = records::readTodayFile(file("ostreTDay.log"), ctx.dtvar.addSecs(3600));
    ASSERT_EQ(load.status, records::DayFileStatus::Valid) << load.problem.toStdString();
    EXPECT_EQ(load.record.stamp, ctx.dtvar.addSecs(10));
    EXPECT_EQ(load.record.ext.maxtemp, -999);
    EXPECT_EQ(load.record.ext.minbar, 9999);
    EXPECT_EQ(load.record.ext.raintoday, 0);
    EXPECT_EQ(load.record.DaySinceRain, 0);
    EXPECT_FLOAT_EQ(load.record.LastRain, 2.5f);
    EXPECT_FALSE(records::decideStartupCatchUp(load.record.stamp, ctx.dtvar.addSecs(3600),
                                               records::ChangeoverTime::NineAm, {}, false)
                     .run);
}

TEST_F(ChangeoverWork, BackupsHoldTheDayFilesAsTheyWere)
{
    write("ostreTDay.log", "today before\r\n");
    write("ostreYDay.log", "yesterday before\r\n");
    hooks.almanac = [this] {
        // The yesterday file is already the new one when the almanac runs.
        calls << QStringLiteral("almanac sees %1 lines").arg(lines("ostreYDay.log").size());
    };
    changeover();
    // Each .bak holds the bytes its file had before the changeover.
    EXPECT_EQ(read("ostreTDay.bak"), "today before\r\n");
    EXPECT_EQ(read("ostreYDay.bak"), "yesterday before\r\n");
    EXPECT_EQ(calls.first(), "almanac sees 32 lines");
    // Both day files are checked for use, the today file first.
    EXPECT_EQ(checkedInUse, (QStringList{file("ostreTDay.log"), file("ostreYDay.log")}));
}

TEST_F(ChangeoverWork, LocalCopyOfTheDataLogAndAMissingFolder)
{
    QTemporaryDir local;
    write("ostrel.dat", "log lines\r\n");
    ctx.LocalSave = true;
    ctx.LocalPath = local.path();
    changeover();
    EXPECT_EQ(platform::readFile(local.filePath("ostrel.dat")), "log lines\r\n");
    EXPECT_TRUE(balloons.isEmpty());

    // A subfolder that does not exist makes the local copy fail.
    ctx.LocalPath = local.path() + "/gone";
    calls.clear();
    logLines.clear();
    // A batch file is added so the test can show a failed local copy does not stop the launch.
    writeBatch("exit 0\n");
    changeover();
    ASSERT_EQ(balloons.size(), 1);
    EXPECT_TRUE(balloons[0].startsWith("Local Save Error: Local save error in changeover routine writing to file: "));
    EXPECT_TRUE(restores.last());
    ASSERT_EQ(logLines.size(), 2);
    EXPECT_TRUE(logLines[0].startsWith(ctx.dtstring + " Local save error in changeover routine writing to file: "));
    // The report, the completion line and the batch file still follow.
    EXPECT_EQ(calls.mid(3), (QStringList{"AutoGenreport", "summary"}));
    EXPECT_TRUE(logLines[1].endsWith(" Changeover process completed successfully"));
    EXPECT_EQ(launcher.started.size(), 1);
    // The missing folder is reported, not created.
    EXPECT_FALSE(QFileInfo::exists(local.path() + "/gone"));
}

TEST_F(ChangeoverWork, BatchFileRunsOnlyWhenItIsTheUsersOwn)
{
    writeBatch("exit 0\n");
    changeover();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, "/bin/sh");
    // /bin/sh gets the script's absolute path as its only argument.
    EXPECT_EQ(launcher.started[0].args, QStringList{QFileInfo(file("ostrelco.bat")).absoluteFilePath()});

    struct Refused {
        const char* name;
        std::function<void()> make;
        const char* reason;
    };
    // Each case replaces the batch file with one that must be refused. The completion line comes
    // first, and the second log line names the reason.
    const Refused refused[] = {
        {"group-writable", [&] { writeBatch("exit 0\n", 0770); }, "other users may write to it"},
        {"world-writable", [&] { writeBatch("exit 0\n", 0702); }, "other users may write to it"},
        {"a link", [&] {
             QFile::remove(file("ostrelco.bat"));
             write("elsewhere.sh", "exit 0\n");
             QFile::link(file("elsewhere.sh"), file("ostrelco.bat"));
         }, "it is not a regular file"},
        {"a folder", [&] {
             QFile::remove(file("ostrelco.bat"));
             QDir().mkdir(file("ostrelco.bat"));
         }, "it is not a regular file"},
    };
    for (const Refused& r : refused) {
        launcher.started.clear();
        logLines.clear();
        r.make();
        changeover();
        EXPECT_TRUE(launcher.started.isEmpty()) << r.name;
        ASSERT_EQ(logLines.size(), 2) << r.name;
        EXPECT_TRUE(logLines[1].endsWith(QStringLiteral(" Changeover batch file ostrelco.bat not run: ") + r.reason))
            << r.name << ": " << logLines[1].toStdString();
    }

    // Removes the folder left by the last case before writing a normal batch file again.
    QDir().rmdir(file("ostrelco.bat"));
    writeBatch("exit 0\n");
    // A launcher that reports failure gives its own log line, distinct from the refusals.
    launcher.result = false;
    logLines.clear();
    changeover();
    ASSERT_EQ(logLines.size(), 2);
    EXPECT_TRUE(logLines[1].endsWith(" Changeover batch file ostrelco.bat could not be started"));
}

// The real launcher: /bin/sh runs the script in the program folder with its
// standard channels on the null device, and the changeover does not wait.
TEST_F(ChangeoverWork, BatchFileRunsDetachedWithNullChannels)
{
    platform::DesktopLauncher real;
    platform::Services s = platform::services();
    s.launcher = &real;
    platform::ServicesOverride use(s);
    // The script records where its three standard channels point, its working folder and its own
    // path. It writes to ran.tmp and then renames it, so the wait never sees a half-written
    // ran.txt.
    writeBatch("i=$(readlink /proc/$$/fd/0); o=$(readlink /proc/$$/fd/1); e=$(readlink /proc/$$/fd/2)\n"
               "printf '%s\\n' \"$i\" \"$o\" \"$e\" \"$(pwd)\" \"$0\" > ran.tmp && mv ran.tmp ran.txt\n");
    EXPECT_TRUE(records::runChangeoverBatch(ctx));
    // The call has already returned; the result file is awaited separately, for up to HungMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file("ran.txt")); }, HungMs));
    const QStringList out = QString::fromLocal8Bit(read("ran.txt")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 5);
    EXPECT_EQ(out.mid(0, 3), (QStringList{"/dev/null", "/dev/null", "/dev/null"}));
    // Canonical paths keep a symbolic link in the temporary folder's path from making the working
    // folder look different.
    EXPECT_EQ(QFileInfo(out[3]).canonicalFilePath(), QFileInfo(home->path()).canonicalFilePath());
    EXPECT_EQ(out[4], QFileInfo(file("ostrelco.bat")).absoluteFilePath());
}

}  // namespace
