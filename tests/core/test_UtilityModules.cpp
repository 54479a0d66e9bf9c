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

TEST_F(Utility, PauseWaitsOnTheTickCountAndProcessesEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    const quint32 start = clock.ticks;
    OstrelMisc::Pause(30);
    EXPECT_GT(clock.ticks - start, 30u);
    EXPECT_LE(clock.ticks - start, 32u);
    EXPECT_TRUE(ran);

    const quint32 zeroStart = clock.ticks;
    OstrelMisc::Pause(0);
    EXPECT_LE(clock.ticks - zeroStart, 2u);
}

TEST_F(Utility, PauseStartsOverWhenTheTickCountWraps)
{
    clock.ticks = 0xFFFFFFFFu - 9;  // wraps after 10 ms
    quint32 slept = 0;
    clock.onSleep = [&](int ms) { slept += quint32(ms); };
    OstrelMisc::Pause(30);
    clock.onSleep = nullptr;
    // 10 ms up to the wrap, then a full 30 ms from the wrapped value.
    EXPECT_GT(slept, 40u);
    EXPECT_LE(slept, 42u);
}

// On the computer's clock a pause sleeps in the event loop: events still run
// inside it, a nested pause waits for its own time, and the thread is woken by
// events and the deadline, not by a poll every millisecond.
TEST(UtilityOnTheComputersClock, PauseSleepsInTheEventLoopAndServesEvents)
{
    platform::Clock& c = platform::clock();
    int outerEntries = 0;
    auto* d = QAbstractEventDispatcher::instance();
    const auto counting = QObject::connect(d, &QAbstractEventDispatcher::awake, [&] { ++outerEntries; });
    bool ran = false;
    quint32 innerWaited = 0;
    QTimer::singleShot(5, [&] {
        const quint32 innerStart = c.tickCount();
        OstrelMisc::Pause(60);  // nested: the outer pause waits behind it
        innerWaited = c.tickCount() - innerStart;
        ran = true;
    });
    const quint32 start = c.tickCount();
    OstrelMisc::Pause(30);
    const quint32 waited = c.tickCount() - start;
    QObject::disconnect(counting);
    EXPECT_TRUE(ran);
    EXPECT_GT(innerWaited, 60u);
    EXPECT_GT(waited, 60u);
    // About a hundred with a poll every millisecond.
    EXPECT_LT(outerEntries, 15);
}

TEST(UtilityOnTheComputersClock, WaitWhileBusyEndsWhenAnEventClearsTheFlag)
{
    bool busy = true;
    QTimer::singleShot(20, [&] { busy = false; });
    OstrelMisc::WaitWhileBusy(busy);
    EXPECT_FALSE(busy);
}

TEST_F(Utility, FileAlreadyOpenFollowsOtherHoldersLocks)
{
    const QString path = file("osrprog.log");
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));  // missing
    write("osrprog.log", "x\r\n");
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));

    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_TRUE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));
    ::close(fd);
    EXPECT_FALSE(OstrelmodFileAlreadyOpen::IsFileAlreadyOpen(path));

    // A POSIX record lock held by another process counts too.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const int cfd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock fl{};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        ::fcntl(cfd, F_SETLK, &fl);
        char c = 1;
        (void)::write(pipefd[1], &c, 1);
        ::pause();
        ::_exit(0);
    }
    char c;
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

    EXPECT_TRUE(OstrelMisc::IsValidFileName("page.html"));
    EXPECT_TRUE(OstrelMisc::IsValidFileName("  page.html  "));
    EXPECT_TRUE(OstrelMisc::IsValidFileName(""));
    for (const char* bad : {"a/b", "c:x", "a\"b", "a\\b", "a?b", "a<b", "a>b", "a*b", "a|b"})
        EXPECT_FALSE(OstrelMisc::IsValidFileName(QString::fromLatin1(bad))) << bad;
}

TEST_F(Utility, SoundsGoToTheProgramFolder)
{
    ModPlaySound::Click();
    ModPlaySound::StopSound();
    ASSERT_EQ(sound.played.size(), 1);
    EXPECT_EQ(sound.played[0], file("click.WAV"));
    EXPECT_EQ(sound.stops, 1);
}

struct ZoneCase {
    int bias, standardBias, daylightBias;
    bool daylight;
    const char* hours;
    const char* utcOfReading;  // reading 14 July 2026 12:00:00
};

TEST_F(Utility, TimeZoneTextsAndUtc)
{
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
    clock.time = QDateTime(QDate(2026, 7, 1), QTime(1, 30));
    EXPECT_EQ(OstrelTimeFuncs::GetUTCNow(), "30 June 2026 23:30:00");
    EXPECT_EQ(OstrelTimeFuncs::GetUTCOfReading(QDateTime()), "29 December 1899 22:00:00");
}

}  // namespace
