#include "records/ChangeoverTrigger.h"

#include "RecordsFixture.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

namespace {

using records::ChangeoverKind;
using records::ChangeoverTime;
using recordstest::at;

struct Block {
    int h, m, s;
    ChangeoverKind expected;
    int day = 0;  // days after the first
};

struct TimingCase {
    const char* name;
    ChangeoverTime mode;
    std::vector<Block> blocks;  // one weather day's blocks in order, on 5 March
};

// Feeds blocks through the trigger as the day processing does, marking each
// changeover closed, and compares every decision.
void runDay(const TimingCase& c, QDate day = QDate(2026, 3, 5))
{
    records::ChangeoverLatch latch;
    for (const Block& b : c.blocks) {
        const QDateTime reading(day.addDays(b.day), QTime(b.h, b.m, b.s), Qt::UTC);
        const auto d = records::decideChangeover(reading, c.mode, latch);
        EXPECT_EQ(d.kind, b.expected) << c.name << " at +" << b.day << " " << b.h << ":" << b.m << ":" << b.s;
        if (d.run())
            records::markClosed(latch, d);
    }
}

TEST(ChangeoverTrigger, TimingOfTheThreeModes)
{
    using K = ChangeoverKind;
    const TimingCase cases[] = {
        {"9am window", ChangeoverTime::NineAm,
         {{8, 59, 45, K::None}, {8, 59, 55, K::Window}, {9, 0, 5, K::None}, {9, 0, 59, K::None}, {9, 1, 2, K::None}}},
        {"9am two blocks in the window", ChangeoverTime::NineAm,
         {{8, 59, 50, K::Window}, {8, 59, 53, K::None}, {8, 59, 59, K::None}, {9, 0, 3, K::None}}},
        {"9am catch-up", ChangeoverTime::NineAm,
         {{8, 59, 40, K::None}, {9, 0, 7, K::CatchUp}, {9, 0, 17, K::None}, {9, 0, 59, K::None}}},
        // No block from the window to the end of the catch-up minute: the
        // first block after it closes the day, once.
        {"9am no block until the minute is over", ChangeoverTime::NineAm,
         {{8, 59, 40, K::None}, {9, 1, 0, K::Late}, {9, 30, 0, K::None}}},
        {"9am silent link, first block at 09:01:30", ChangeoverTime::NineAm,
         {{8, 59, 30, K::None}, {9, 1, 30, K::Late}, {9, 1, 40, K::None}, {9, 2, 50, K::None}}},
        {"9am silent link, first block at 14:00", ChangeoverTime::NineAm,
         {{8, 59, 30, K::None}, {14, 0, 0, K::Late}, {14, 0, 10, K::None}}},
        {"9am silent link, first block the next day at 08:00; that day's window runs", ChangeoverTime::NineAm,
         {{8, 59, 30, K::None}, {8, 0, 0, K::Late, 1}, {8, 0, 10, K::None, 1}, {8, 59, 55, K::Window, 1},
          {9, 0, 5, K::None, 1}}},
        {"9am silent link to the next day's 08:00; that day's catch-up minute stays armed", ChangeoverTime::NineAm,
         {{8, 59, 30, K::None}, {8, 0, 0, K::Late, 1}, {9, 0, 7, K::CatchUp, 1}, {9, 0, 17, K::None, 1}}},
        {"10am silent link", ChangeoverTime::TenAm,
         {{9, 59, 40, K::None}, {10, 3, 0, K::Late}, {10, 3, 10, K::None}}},
        {"midnight silent link", ChangeoverTime::Midnight,
         {{23, 59, 40, K::None}, {0, 1, 30, K::Late, 1}, {0, 1, 40, K::None, 1}}},
        // The first block of a run closes nothing late: the start-up load
        // looks after a day that ended while the program was stopped.
        {"first block of a run", ChangeoverTime::NineAm, {{14, 0, 0, K::None}, {14, 0, 10, K::None}}},
        {"10am window", ChangeoverTime::TenAm,
         {{8, 59, 55, K::None}, {9, 0, 5, K::None}, {9, 59, 49, K::None}, {9, 59, 50, K::Window},
          {9, 59, 58, K::None}, {10, 0, 8, K::None}}},
        {"10am catch-up", ChangeoverTime::TenAm, {{9, 59, 45, K::None}, {10, 0, 0, K::CatchUp}, {10, 0, 10, K::None}}},
        {"midnight window, second block re-armed but latched", ChangeoverTime::Midnight,
         {{23, 59, 45, K::None}, {23, 59, 51, K::Window}, {23, 59, 58, K::None}}},
    };
    for (const TimingCase& c : cases)
        runDay(c);
}

// A late close dates the day held by the instant it ended at; after a
// silence of a day or more it closes the latest instant once and counts the
// instants passed.
TEST(ChangeoverTrigger, LateCloseCountsTheInstantsPassed)
{
    struct Case {
        const char* name;
        ChangeoverTime mode;
        QDateTime seen, next;
        ChangeoverKind kind;
        QDateTime instant, dayEnded;
        int passed;
    };
    using K = ChangeoverKind;
    const Case cases[] = {
        {"across one instant", ChangeoverTime::NineAm, at(2026, 1, 28, 8, 59, 30), at(2026, 1, 28, 9, 1, 30), K::Late,
         at(2026, 1, 28, 9, 0, 1), at(2026, 1, 28, 9, 0, 1), 1},
        {"to the next morning", ChangeoverTime::NineAm, at(2026, 1, 28, 8, 59, 30), at(2026, 1, 29, 8, 0, 0), K::Late,
         at(2026, 1, 28, 9, 0, 1), at(2026, 1, 28, 9, 0, 1), 1},
        {"over a day", ChangeoverTime::NineAm, at(2026, 1, 28, 8, 59, 30), at(2026, 1, 29, 9, 6, 0), K::Late,
         at(2026, 1, 29, 9, 0, 1), at(2026, 1, 28, 9, 0, 1), 2},
        {"over two days, across the month", ChangeoverTime::Midnight, at(2026, 1, 30, 23, 0, 0),
         at(2026, 2, 2, 6, 0, 0), K::Late, at(2026, 2, 2, 0, 0, 1), at(2026, 1, 31, 0, 0, 1), 3},
        {"over a day into the next window", ChangeoverTime::NineAm, at(2026, 1, 28, 8, 59, 30),
         at(2026, 1, 29, 8, 59, 55), K::Window, at(2026, 1, 29, 9, 0, 1), at(2026, 1, 28, 9, 0, 1), 2},
        {"over a day into the next catch-up minute", ChangeoverTime::NineAm, at(2026, 1, 28, 8, 59, 30),
         at(2026, 1, 29, 9, 0, 30), K::CatchUp, at(2026, 1, 29, 9, 0, 1), at(2026, 1, 28, 9, 0, 1), 2},
    };
    for (const Case& c : cases) {
        records::ChangeoverLatch latch;
        records::markClosed(latch, records::latestChangeoverAtOrBefore(c.seen, c.mode));
        latch.ChangeTriggered = false;
        EXPECT_FALSE(records::decideChangeover(c.seen, c.mode, latch).run()) << c.name;
        const auto d = records::decideChangeover(c.next, c.mode, latch);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.instant, c.instant) << c.name;
        EXPECT_EQ(d.dayEnded, c.dayEnded) << c.name;
        EXPECT_EQ(d.passed, c.passed) << c.name;
        EXPECT_EQ(d.lastSeen, c.seen) << c.name;
        EXPECT_TRUE(d.late()) << c.name;
        records::markClosed(latch, d);
        EXPECT_FALSE(records::decideChangeover(c.next.addSecs(10), c.mode, latch).run()) << c.name;
    }
    // The ordinary window and catch-up minute are not late.
    records::ChangeoverLatch latch;
    records::decideChangeover(at(2026, 1, 28, 8, 59, 40), ChangeoverTime::NineAm, latch);
    const auto d = records::decideChangeover(at(2026, 1, 28, 9, 0, 0), ChangeoverTime::NineAm, latch);
    EXPECT_EQ(d.kind, ChangeoverKind::CatchUp);
    EXPECT_EQ(d.passed, 1);
    EXPECT_FALSE(d.late());
}

TEST(ChangeoverTrigger, MidnightWindowThenTheNewDaysCatchUpMinute)
{
    records::ChangeoverLatch latch;
    // The previous night's changeover leaves ChangeTriggered set; 23:59:55 re-arms and triggers.
    records::markClosed(latch, at(2026, 3, 5, 0, 0, 1));
    auto d = records::decideChangeover(at(2026, 3, 5, 23, 59, 55), ChangeoverTime::Midnight, latch);
    ASSERT_EQ(d.kind, ChangeoverKind::Window);
    EXPECT_EQ(d.instant, at(2026, 3, 6, 0, 0, 1));
    records::markClosed(latch, d.instant);
    EXPECT_FALSE(records::decideChangeover(at(2026, 3, 6, 0, 0, 5), ChangeoverTime::Midnight, latch).run());
    EXPECT_TRUE(latch.ChangeTriggered);
    // Re-armed 61 s after the instant, not before.
    records::decideChangeover(at(2026, 3, 6, 0, 1, 1), ChangeoverTime::Midnight, latch);
    EXPECT_TRUE(latch.ChangeTriggered);
    records::decideChangeover(at(2026, 3, 6, 0, 1, 2), ChangeoverTime::Midnight, latch);
    EXPECT_FALSE(latch.ChangeTriggered);
    // The next night runs again.
    EXPECT_EQ(records::decideChangeover(at(2026, 3, 6, 23, 59, 52), ChangeoverTime::Midnight, latch).kind,
              ChangeoverKind::Window);
}

TEST(ChangeoverTrigger, EveryDayClosesOncePerInstantWithBlocksEveryFewSeconds)
{
    // Around the year's end and a leap day; blocks 3 s apart near the
    // instants, so the window sees several, and a minute apart elsewhere.
    const std::pair<QDateTime, QDateTime> spans[] = {
        {at(2027, 12, 30, 22, 0, 0), at(2028, 1, 2, 12, 0, 0)},
        {at(2028, 2, 27, 22, 0, 0), at(2028, 3, 2, 12, 0, 0)},
    };
    for (ChangeoverTime mode : {ChangeoverTime::Midnight, ChangeoverTime::NineAm, ChangeoverTime::TenAm}) {
        for (const auto& [start, end] : spans) {
            records::ChangeoverLatch latch;
            std::vector<QDateTime> closed;
            for (QDateTime t = start; t < end;) {
                const auto d = records::decideChangeover(t, mode, latch);
                if (d.run()) {
                    records::markClosed(latch, d.instant);
                    closed.push_back(d.instant);
                }
                const int minute = t.time().hour() * 60 + t.time().minute();
                const int target = records::changeoverHour(mode) * 60;
                const bool near = std::abs(minute - target) <= 1 || (target == 0 && minute >= 1439);
                t = t.addSecs(near ? 3 : 60);
            }
            ASSERT_EQ(closed.size(), size_t(start.daysTo(end)));
            for (size_t i = 1; i < closed.size(); ++i)
                EXPECT_EQ(closed[i - 1].daysTo(closed[i]), 1) << closed[i].toString().toStdString();
            EXPECT_EQ(closed.back().date(), end.date());
        }
    }
}

TEST(ChangeoverTrigger, InstantsAndWords)
{
    EXPECT_EQ(records::latestChangeoverAtOrBefore(at(2026, 3, 5, 9, 0, 0), ChangeoverTime::NineAm),
              at(2026, 3, 4, 9, 0, 1));
    EXPECT_EQ(records::latestChangeoverAtOrBefore(at(2026, 3, 5, 9, 0, 1), ChangeoverTime::NineAm),
              at(2026, 3, 5, 9, 0, 1));
    EXPECT_EQ(records::latestChangeoverAtOrBefore(at(2028, 3, 1, 0, 0, 0), ChangeoverTime::Midnight),
              at(2028, 2, 29, 0, 0, 1));
    ChangeoverSettings s;
    EXPECT_EQ(records::changeoverTime(s), ChangeoverTime::NineAm);
    s.AddOneHour = true;
    EXPECT_EQ(records::changeoverTime(s), ChangeoverTime::TenAm);
    s.tmidnight = true;
    s.tnineam = false;
    EXPECT_EQ(records::changeoverTime(s), ChangeoverTime::Midnight);
    EXPECT_EQ(records::changeoverWord(ChangeoverTime::TenAm), "10.00am");
    EXPECT_EQ(records::changeoverPhrase(ChangeoverTime::Midnight), " midnight ");
}

// The instant that wrote a yesterday file, from its stamp (the changeover's reading less a minute).
TEST(ChangeoverTrigger, ClosedInstantFromTheYesterdayStamp)
{
    struct Case {
        QDateTime changeoverReading;
        ChangeoverTime mode;
        QDateTime closed;
    };
    const Case cases[] = {
        {at(2026, 3, 5, 8, 59, 50), ChangeoverTime::NineAm, at(2026, 3, 5, 9, 0, 1)},
        {at(2026, 3, 5, 9, 0, 59), ChangeoverTime::NineAm, at(2026, 3, 5, 9, 0, 1)},
        {at(2026, 3, 5, 10, 15, 0), ChangeoverTime::NineAm, at(2026, 3, 5, 9, 0, 1)},   // start-up catch-up
        {at(2026, 3, 6, 8, 30, 0), ChangeoverTime::NineAm, at(2026, 3, 5, 9, 0, 1)},    // next day, before 9
        {at(2026, 3, 5, 23, 59, 50), ChangeoverTime::Midnight, at(2026, 3, 6, 0, 0, 1)},
        {at(2026, 3, 6, 0, 0, 7), ChangeoverTime::Midnight, at(2026, 3, 6, 0, 0, 1)},
        {at(2026, 3, 5, 9, 59, 55), ChangeoverTime::TenAm, at(2026, 3, 5, 10, 0, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(records::closedInstantOfYesterdayStamp(c.changeoverReading.addSecs(-60), c.mode), c.closed)
            << c.changeoverReading.toString().toStdString();
}

TEST(ChangeoverTrigger, StartupCatchUpCases)
{
    struct Case {
        const char* name;
        ChangeoverTime mode;
        QDateTime stamp;    // the today file's stamp (reading + 10 s)
        QDateTime reading;  // the start-up load's reading
        bool run;
        QDate almanacDate;
    };
    const Case cases[] = {
        {"same day before 9", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 8, 50, 0), false, {}},
        {"same day after 9", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 10, 15, 0), true,
         QDate(2026, 3, 5)},
        // Up to 61 s after the instant the trigger closes the day.
        {"same day in the catch-up minute", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 5, 9, 0, 30), false, {}},
        {"same day 61 s after the instant", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 5, 9, 1, 2), false, {}},
        {"same day 62 s after the instant", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 5, 9, 1, 3), true, QDate(2026, 3, 5)},
        {"next day before 9 closes the missed day", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 6, 8, 30, 0), true, QDate(2026, 3, 5)},
        {"saved in the window", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 59, 51), at(2026, 3, 5, 10, 0, 0), false, {}},
        {"saved after the changeover", ChangeoverTime::NineAm, at(2026, 3, 5, 9, 0, 5), at(2026, 3, 5, 12, 0, 0),
         false, {}},
        {"10am: started at 9.30", ChangeoverTime::TenAm, at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 9, 30, 0), false, {}},
        {"10am: started at 10.30", ChangeoverTime::TenAm, at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 10, 30, 0), true,
         QDate(2026, 3, 5)},
        {"midnight: next morning", ChangeoverTime::Midnight, at(2026, 3, 4, 23, 50, 10), at(2026, 3, 5, 7, 0, 0), true,
         QDate(2026, 3, 4)},
        {"midnight: month end", ChangeoverTime::Midnight, at(2026, 1, 31, 22, 0, 10), at(2026, 2, 1, 6, 0, 0), true,
         QDate(2026, 1, 31)},
        {"midnight: same evening", ChangeoverTime::Midnight, at(2026, 3, 4, 20, 0, 10), at(2026, 3, 4, 21, 0, 0), false,
         {}},
    };
    for (const Case& c : cases) {
        records::ChangeoverLatch latch;
        const auto r = records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, false);
        EXPECT_EQ(r.run, c.run) << c.name;
        if (c.run) {
            EXPECT_EQ(r.almanacDate, c.almanacDate) << c.name;
            EXPECT_EQ(r.instant, records::latestChangeoverAtOrBefore(c.reading, c.mode)) << c.name;
        }
        // Never after a units change, never without a valid today file, never twice.
        EXPECT_FALSE(records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, true).run) << c.name;
        EXPECT_FALSE(records::decideStartupCatchUp(std::nullopt, c.reading, c.mode, latch, false).run) << c.name;
        latch.closed = r.instant;
        EXPECT_FALSE(records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, false).run) << c.name;
    }
}

// The load closes the day a little after the catch-up minute; the trigger's
// blocks then find it closed, and the next instant still runs.
TEST(ChangeoverTrigger, StartupCatchUpSharesTheLatchWithTheTrigger)
{
    records::ChangeoverLatch latch;
    const auto c = records::decideStartupCatchUp(at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 9, 1, 3),
                                                 ChangeoverTime::NineAm, latch, false);
    ASSERT_TRUE(c.run);
    latch.closed = c.instant;
    EXPECT_FALSE(records::decideChangeover(at(2026, 3, 5, 9, 1, 3), ChangeoverTime::NineAm, latch).run());
    EXPECT_FALSE(records::decideChangeover(at(2026, 3, 5, 9, 1, 13), ChangeoverTime::NineAm, latch).run());

    // Next day's catch-up minute is armed even though the load closed yesterday's instant.
    records::ChangeoverLatch next;
    const auto n = records::decideStartupCatchUp(at(2026, 3, 5, 8, 40, 10), at(2026, 3, 6, 8, 30, 0),
                                                 ChangeoverTime::NineAm, next, false);
    ASSERT_TRUE(n.run);
    next.closed = n.instant;
    EXPECT_EQ(records::decideChangeover(at(2026, 3, 6, 9, 0, 7), ChangeoverTime::NineAm, next).kind,
              ChangeoverKind::CatchUp);
}

// Started within 61 s of the instant after a day that ended then: the load
// leaves the day to the trigger, which closes it once, in the catch-up
// minute or just after it.
TEST(ChangeoverTrigger, StartupLeavesTheFirst61SecondsToTheTrigger)
{
    struct Case {
        QDateTime firstPass;
        ChangeoverKind kind;
    };
    const Case cases[] = {
        {at(2026, 3, 5, 9, 0, 7), ChangeoverKind::CatchUp},
        {at(2026, 3, 5, 9, 0, 30), ChangeoverKind::CatchUp},
        {at(2026, 3, 5, 9, 1, 0), ChangeoverKind::Late},
        {at(2026, 3, 5, 9, 1, 2), ChangeoverKind::Late},
    };
    const QDateTime stamp = at(2026, 3, 5, 8, 40, 10);
    for (const Case& c : cases) {
        records::ChangeoverLatch latch;
        latch.closed = at(2026, 3, 4, 9, 0, 1);  // from the yesterday file
        const auto startup = records::decideStartupCatchUp(stamp, c.firstPass, ChangeoverTime::NineAm, latch, false);
        EXPECT_FALSE(startup.run);
        ASSERT_TRUE(startup.leftToTrigger);
        latch.seen = stamp;
        const auto d = records::decideChangeover(c.firstPass, ChangeoverTime::NineAm, latch);
        EXPECT_EQ(d.kind, c.kind) << c.firstPass.toString().toStdString();
        EXPECT_EQ(d.instant, at(2026, 3, 5, 9, 0, 1));
        EXPECT_EQ(d.passed, 1);
        records::markClosed(latch, d);
        for (int s = 10; s <= 120; s += 10)
            EXPECT_FALSE(records::decideChangeover(c.firstPass.addSecs(s), ChangeoverTime::NineAm, latch).run());
    }
    // Not when the day was closed already, nor for a file of the new day.
    records::ChangeoverLatch closed;
    closed.closed = at(2026, 3, 5, 9, 0, 1);
    EXPECT_FALSE(records::decideStartupCatchUp(stamp, at(2026, 3, 5, 9, 0, 30), ChangeoverTime::NineAm, closed, false)
                     .leftToTrigger);
    records::ChangeoverLatch fresh;
    EXPECT_FALSE(records::decideStartupCatchUp(at(2026, 3, 5, 8, 59, 55), at(2026, 3, 5, 9, 0, 30),
                                               ChangeoverTime::NineAm, fresh, false)
                     .leftToTrigger);
}

// A day held over a stop of more than a day (a stale today file) is closed by
// the load once, however old, dated by the instant it ended; the days in
// between get nothing, and the latest instant counts as closed, so neither
// the trigger nor a later start closes it again.
TEST(ChangeoverTrigger, StaleDayIsRecordedOnceLate)
{
    struct Case {
        const char* name;
        ChangeoverTime mode;
        QDateTime stamp;
        QDateTime reading;
        QDateTime closedBefore;  // from the yesterday file (invalid: none)
        bool run;
        QDate almanacDate;
        int passed;
    };
    const Case cases[] = {
        {"weekend: stopped Friday, started Monday before 9", ChangeoverTime::NineAm, at(2027, 5, 7, 18, 0, 10),
         at(2027, 5, 10, 8, 58, 0), at(2027, 5, 7, 9, 0, 1), true, QDate(2027, 5, 8), 2},
        {"two days, in the catch-up minute", ChangeoverTime::NineAm, at(2027, 5, 10, 12, 0, 10),
         at(2027, 5, 12, 9, 0, 30), at(2027, 5, 10, 9, 0, 1), true, QDate(2027, 5, 11), 2},
        {"the issue's case", ChangeoverTime::NineAm, at(2027, 5, 10, 9, 30, 10), at(2027, 5, 12, 8, 58, 0),
         at(2027, 5, 10, 9, 0, 1), true, QDate(2027, 5, 11), 1},
        {"no yesterday file", ChangeoverTime::Midnight, at(2027, 1, 30, 22, 0, 10), at(2027, 2, 3, 6, 0, 0), {}, true,
         QDate(2027, 1, 30), 4},
        {"a year", ChangeoverTime::TenAm, at(2026, 5, 10, 11, 0, 10), at(2027, 5, 10, 12, 0, 0), {}, true,
         QDate(2026, 5, 11), 365},
        {"closed already (the yesterday file is of that instant)", ChangeoverTime::NineAm, at(2027, 5, 10, 8, 40, 10),
         at(2027, 5, 12, 12, 0, 0), at(2027, 5, 10, 9, 0, 1), false, {}, 0},
        {"closed already, later", ChangeoverTime::NineAm, at(2027, 5, 10, 8, 40, 10), at(2027, 5, 12, 12, 0, 0),
         at(2027, 5, 11, 9, 0, 1), false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::ChangeoverLatch latch;
        latch.closed = c.closedBefore;
        const auto r = records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, false, true);
        EXPECT_EQ(r.run, c.run);
        EXPECT_FALSE(r.leftToTrigger);
        if (!c.run)
            continue;
        EXPECT_TRUE(r.late);
        EXPECT_EQ(r.almanacDate, c.almanacDate);
        EXPECT_EQ(r.passed, c.passed);
        EXPECT_EQ(r.instant, records::latestChangeoverAtOrBefore(c.reading, c.mode));
        EXPECT_FALSE(records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, true, true).run);
        latch.closed = r.instant;
        EXPECT_FALSE(records::decideStartupCatchUp(c.stamp, c.reading, c.mode, latch, false, true).run);
        // The blocks after it close no day that ended up to now again (the
        // next instant's window still runs).
        for (int s = 0; s <= 120; s += 10) {
            const auto d = records::decideChangeover(c.reading.addSecs(s), c.mode, latch);
            if (d.run()) {
                EXPECT_GT(d.instant, r.instant) << s;
            }
        }
    }
}

}  // namespace
