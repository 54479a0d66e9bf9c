// The minute tasks: listed-time mails, the graph point, the per-minute
// latch, the wind rose on every pass and the midnight rain reference.
#include "GraphsFixture.h"
#include "graphs/MinuteTasks.h"
#include "graphs/RainSinceMidnight.h"
#include "platform/Files.h"
#include "platform/WallClock.h"
#include "publish/PublishWorld.h"
#include "records/DayState.h"
#include "station/StationState.h"
#include "support/StationClockAt.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace graphs;

TEST(MinuteTasks, MailEntryMatches)
{
    struct Case {
        const char* entry;
        const char* time;
        bool due;
    } cases[] = {
        {"07:30", "07:30:02", true}, {"07:30", "07:30:09", true}, {"07:30", "07:30:10", false},
        {"07:30", "07:31:02", false}, {"7:30", "07:30:02", false}, {"CHANGE", "07:30:02", false},
        {"Midnight CHANGE", "00:00:00", false}, {"", "07:30:02", false}, {"07:30", "", false},
        {"07:30 extra", "07:30:00", true}, {"17:30", "07:30:02", false}, {"00:00", "00:00:05", true},
    };
    // Going by the table, an entry is due when it starts with the clock's HH:mm and the seconds
    // are 0 to 9. Text after the time is ignored. "7:30" without its leading zero, words and empty
    // entries or times are never due.
    for (const Case& c : cases)
        EXPECT_EQ(mailEntryDue(QString::fromLatin1(c.entry), QTime::fromString(QString::fromLatin1(c.time), QStringLiteral("HH:mm:ss"))), c.due)
            << c.entry << " at " << c.time;
}

namespace {

class MinutePass : public ::testing::Test {
protected:
    // Each test gets a fresh store, day record, clock and reading. Within one test, the day flags
    // and the counters carry over from one run call to the next.
    std::unique_ptr<GraphState> g = std::make_unique<GraphState>();
    DayExtremes day;
    StationClock clock;
    StationReading decoded;
    QTemporaryDir dir;
    QList<int> mails;
    int unlocks = 0, points = 0, roses = 0;

    // run sets the station clock to the date and time, then makes one pass. The mail list has four
    // entries, with entries 0 and 2 at the same time. Every callback only records that it was
    // called, so a test reads what the passes did from mails, unlocks, points and roses.
    void run(const QTime& t, bool lanClient = false, bool sendMail = true, QDate date = QDate(2026, 12, 14))
    {
        testclock::at(clock, QDateTime(date, t));
        MinuteTaskContext ctx{*g, day, clock, decoded};
        ctx.lanClient = lanClient;
        ctx.sendMail = sendMail;
        ctx.MailList = {QStringLiteral("07:30"), QStringLiteral("CHANGE"), QStringLiteral("07:30"),
                        QStringLiteral("18:00")};
        ctx.rnslmPath = dir.filePath(QStringLiteral("rnslm.dat"));
        ctx.sendListedMail = [this](int i) { mails << i; };
        ctx.unlockDialogs = [this] { ++unlocks; };
        ctx.addGraphPoint = [this] { ++points; };
        ctx.updateWindHistory = [this] { ++roses; };
        RunScheduledTasks(ctx);
    }
};

}  // namespace

// Mails at the listed times, with the conditions that hold them back.
TEST_F(MinutePass, ListedMails)
{
    // At 07:30:02 both 07:30 entries are sent, indices 0 and 2. "CHANGE" at index 1 is never due.
    run(QTime(7, 30, 2));
    EXPECT_EQ(mails, (QList<int>{0, 2})) << "every due entry, in list order";
    run(QTime(7, 30, 8));
    EXPECT_EQ(mails.size(), 2) << "a second block in the same ten seconds sends nothing again";
    // 07:30:12 is outside the ten-second window, so no mail goes, but it still counts as a pass
    // for unlocks and roses.
    run(QTime(7, 30, 12));
    run(QTime(18, 0, 5), false, false);
    EXPECT_EQ(mails.size(), 2) << "mail off";
    run(QTime(18, 0, 5), true, true);
    EXPECT_EQ(mails.size(), 2) << "a LAN client sends no listed mails";
    // Setting coMailSent stands for a changeover mail sent in this pass. The pass holds the listed
    // mails back and clears the flag, so the 18:00:07 pass sends entry 3.
    day.coMailSent = true;
    run(QTime(18, 0, 6));
    EXPECT_EQ(mails.size(), 2) << "the changeover mail of this pass suppresses them";
    EXPECT_FALSE(day.coMailSent);
    run(QTime(18, 0, 7));
    EXPECT_EQ(mails, (QList<int>{0, 2, 3})) << "only in that pass";
    // On the next day both 07:30 entries go again, taking the count from 3 to 5.
    run(QTime(7, 30, 3), false, true, QDate(2026, 12, 15));
    EXPECT_EQ(mails.size(), 5) << "the next day's 07:30";
    // Eight run calls above, and each one unlocks the dialogs and updates the rose once.
    EXPECT_EQ(unlocks, 8) << "dialogs are unlocked on every pass, on a LAN client too";
    EXPECT_EQ(roses, 8);
}

TEST_F(MinutePass, GraphPointOncePerMinute)
{
    // The three passes inside minute 10:00 add one point between them.
    run(QTime(10, 0, 29));
    run(QTime(10, 0, 30));
    run(QTime(10, 0, 39));
    EXPECT_EQ(points, 1);
    run(QTime(10, 1, 35), true);
    EXPECT_EQ(points, 2) << "a LAN client adds the point too";
    run(QTime(10, 1, 40));
    EXPECT_EQ(points, 2);

    g->grafsjustloaded = true;
    run(QTime(10, 2, 35));
    EXPECT_EQ(points, 2) << "held back once after a load";
    EXPECT_FALSE(g->grafsjustloaded);
    run(QTime(10, 3, 35));
    EXPECT_EQ(points, 3);

    g->grafsjustloaded = true;
    // The flag is cleared at 10:04:05, and the 10:04:35 pass is then expected to add that minute's
    // point.
    run(QTime(10, 4, 5));
    EXPECT_FALSE(g->grafsjustloaded) << "cleared by the first pass, whatever its seconds";
    run(QTime(10, 4, 35));
    EXPECT_EQ(points, 4);
}

TEST_F(MinutePass, RainReferenceAtMidnight)
{
    const QString path = dir.filePath(QStringLiteral("rnslm.dat"));
    decoded.rainTotalDigits = {0x0874, 4};
    // Nothing is written before midnight. The reference appears on the first pass of the 00:00
    // minute.
    run(QTime(23, 59, 54));
    EXPECT_FALSE(QFile::exists(path));
    run(QTime(0, 0, 4), false, true, QDate(2026, 12, 15));
    EXPECT_TRUE(day.rsmwritten);
    EXPECT_EQ(platform::readFile(path), rainReferenceBytes(clock.dtvar, {0x0874, 4}));
    decoded.rainTotalDigits = {0x0090, 4};
    run(QTime(0, 0, 44), false, true, QDate(2026, 12, 15));
    // A later pass in the same 00:00 minute leaves the first file in place because rsmwritten is
    // already set.
    EXPECT_NE(platform::readFile(path), rainReferenceBytes(clock.dtvar, {0x0090, 4})) << "once a midnight";
    run(QTime(0, 1, 4), false, true, QDate(2026, 12, 15));
    EXPECT_FALSE(day.rsmwritten) << "re-armed from 00:01";

    QFile::remove(path);
    run(QTime(0, 0, 4), true, true, QDate(2026, 12, 16));
    EXPECT_FALSE(QFile::exists(path)) << "never on a LAN client";
}

TEST(MinuteTasks, LatchTakesEachMinuteOnce)
{
    QDateTime last;
    const QDateTime t(QDate(2026, 12, 14), QTime(7, 30, 2));
    // The expectations for takeMinute: a new minute is taken and recorded, the same minute 7 s
    // later is refused, the next minute is taken, and a time an hour back is taken again. An
    // invalid time is taken on every call.
    EXPECT_TRUE(takeMinute(last, t));
    EXPECT_FALSE(takeMinute(last, t.addSecs(7)));
    EXPECT_TRUE(takeMinute(last, t.addSecs(60)));
    EXPECT_TRUE(takeMinute(last, t.addSecs(-3600))) << "a clock set back takes its minute again";
    EXPECT_TRUE(takeMinute(last, QDateTime()));
    EXPECT_TRUE(takeMinute(last, QDateTime()));
}

// The console's minutes of the hour the computer's zone skips (a console
// kept on standard time) and of the hour it repeats are minutes like any
// other: the listed mails and the graph point take each once.
TEST(MinuteTasks, LatchTakesEachMinuteAcrossTheChangesOfTheComputersZone)
{
    const struct {
        const char* tz;
        QDateTime from;  // four hours around a change
    } cases[] = {
        {"Europe/London", platform::wallClock(QDate(2027, 3, 28), QTime(0, 0, 5))},
        {"Europe/London", platform::wallClock(QDate(2027, 10, 31), QTime(0, 0, 5))},
        {"America/Havana", platform::wallClock(QDate(2027, 3, 13), QTime(22, 0, 5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        TimeZoneScope tz(c.tz);
        QDateTime last;
        int taken = 0;
        // Passes every ten seconds for four hours make 1440 calls, six per minute. Exactly 240
        // minutes must be taken, so the zone's skipped or repeated hour changes nothing.
        for (QDateTime t = c.from; t < c.from.addSecs(4 * 3600); t = t.addSecs(10))
            taken += takeMinute(last, t);
        EXPECT_EQ(taken, 4 * 60);
    }
}
