/*
 * Checks the utility modules against the TestEnv fixture. The fixture supplies the home folder,
 * the file helpers and fake sound, clock and time-zone services, which the calls read from or
 * record into. The tests cover whether another holder has a file open through flock or a POSIX
 * record lock, file existence and name validity, sounds played from the program folder, and
 * time-zone texts with their UTC conversions.
 */
#include "core/UtilityModules.h"

#include "support/TestEnv.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Utility = TestEnv;

TEST_F(Utility, FileAlreadyOpenFollowsOtherHoldersLocks)
{
    const QString path = file("osrprog.log");
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));  // missing
    write("osrprog.log", "x\r\n");
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A shared flock on a second descriptor is enough for the check to report the file as open.
    // Closing that descriptor drops the lock, which the check after it relies on.
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_TRUE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));
    ::close(fd);
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));

    // A POSIX record lock held by another process counts too.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    // The record lock is taken in a forked child because POSIX record locks belong to a process,
    // so a lock held by this process would not count as another holder's.
    const pid_t child = ::fork();
    if (child == 0) {
        const int cfd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        // Value-initialisation leaves l_start and l_len at zero, so with SEEK_SET the write lock
        // covers the whole file.
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        ::fcntl(cfd, F_SETLK, &fl);
        // The byte on the pipe tells the parent that the lock is in place, and pause keeps the
        // child and its lock alive until the parent kills it.
        char c = 1;
        (void)::write(pipefd[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    // Blocking on this read makes sure the check runs only after the child holds its lock.
    ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
    EXPECT_TRUE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipefd[0]);
    ::close(pipefd[1]);
}

TEST_F(Utility, FileExistsAndFileNames)
{
    EXPECT_TRUE(Module1::FileExists(home->path()));  // a folder counts
    EXPECT_FALSE(Module1::FileExists(file("nothing.txt")));
    EXPECT_FALSE(Module1::FileExists(""));

    // Blanks around a name and the empty name are accepted; only the path and wildcard signs below
    // are refused.
    EXPECT_TRUE(OstrelMisc::IsValidFileName("page.html"));
    EXPECT_TRUE(OstrelMisc::IsValidFileName("  page.html  "));
    EXPECT_TRUE(OstrelMisc::IsValidFileName(""));
    // Any one of these nine characters is enough to reject a name, and the streamed text shows
    // which case failed.
    for (const char* bad : {"a/b", "c:x", "a\"b", "a\\b", "a?b", "a<b", "a>b", "a*b", "a|b"})
        EXPECT_FALSE(OstrelMisc::IsValidFileName(QString::fromLatin1(bad))) << bad;
}

TEST_F(Utility, SoundsGoToTheProgramFolder)
{
    ModPlaySound::Click();
    ModPlaySound::StopSound();
    ASSERT_EQ(sound.played.size(), 1);
    // The sound is looked up in the program folder under its upper-case extension, and the stop is
    // counted apart from the plays.
    EXPECT_EQ(sound.played[0], file("click.WAV"));
    EXPECT_EQ(sound.stops, 1);
}

// One time-zone setting with the texts it should give; the bias is in minutes and the hours text
// is bias / 60, so 300 gives 5 and -330 gives -5.5.
struct ZoneCase {
    int bias, standardBias, daylightBias;
    bool daylight;
    const char* hours;
    const char* utcOfReading;  // reading 14 July 2026 12:00:00
};

TEST_F(Utility, TimeZoneTextsAndUtc)
{
    // With bias 300 and daylight set, 12:00 becomes 16:00: 300 minutes plus the daylight bias of
    // -60 gives 240 minutes added.
    const ZoneCase cases[] = {
        {0, 0, -60, false, "0", "14 July 2026 12:00:00"},
        {300, 0, -60, false, "5", "14 July 2026 17:00:00"},
        {300, 0, -60, true, "5", "14 July 2026 16:00:00"},
        {-60, 0, -60, true, "-1", "14 July 2026 10:00:00"},  // one hour east, summer: minus 2 h
        {-330, 0, 0, false, "-5.5", "14 July 2026 06:30:00"},
    };
    for (const ZoneCase& c : cases) {
        timeZone.info = {c.bias, c.standardBias, c.daylightBias, c.daylight};
        EXPECT_EQ(OstrelTimeFuncs::GetTimeZoneHours(), c.hours);
        EXPECT_EQ(OstrelTimeFuncs::IsDaylightSaving(), c.daylight);
        EXPECT_EQ(OstrelTimeFuncs::GetUTCOfReading(QDateTime(QDate(2026, 7, 14), QTime(12, 0))),
                  c.utcOfReading);
    }
    timeZone.info = {-60, 0, -60, true};
    // With bias -60 and daylight, two hours come off 1 July 01:30, which crosses back into 30
    // June.
    clock.time = QDateTime(QDate(2026, 7, 1), QTime(1, 30));
    EXPECT_EQ(OstrelTimeFuncs::GetUTCNow(), "30 June 2026 23:30:00");
    // A null QDateTime is read as 30 December 1899 00:00, so the same two hours land on the 29th.
    EXPECT_EQ(OstrelTimeFuncs::GetUTCOfReading(QDateTime()), "29 December 1899 22:00:00");
}

}  // namespace
