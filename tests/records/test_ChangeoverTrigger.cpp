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
        const auto d = records::decideChangeover(QDateTime(day, QTime(b.h, b.m, b.s)), c.mode, latch);
        EXPECT_EQ(d.kind, b.expected) << c.name << " at " << b.h << ":" << b.m << ":" << b.s;
        if (d.run())
            records::markClosed(latch, d.instant);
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
        {"9am no block until the minute is over", ChangeoverTime::NineAm,
         {{8, 59, 40, K::None}, {9, 1, 0, K::None}, {9, 30, 0, K::None}}},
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
        {"same day in the catch-up minute", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 5, 9, 0, 30), true, QDate(2026, 3, 5)},
        {"same day just after the minute", ChangeoverTime::NineAm, at(2026, 3, 5, 8, 40, 10),
         at(2026, 3, 5, 9, 1, 1), true, QDate(2026, 3, 5)},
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

// The load closes the day in the catch-up minute; the trigger's own catch-up
// in the same minute then finds it closed, and the next instant still runs.
TEST(ChangeoverTrigger, StartupCatchUpSharesTheLatchWithTheTrigger)
{
    records::ChangeoverLatch latch;
    const auto c = records::decideStartupCatchUp(at(2026, 3, 5, 8, 40, 10), at(2026, 3, 5, 9, 0, 20),
                                                 ChangeoverTime::NineAm, latch, false);
    ASSERT_TRUE(c.run);
    latch.closed = c.instant;
    EXPECT_FALSE(records::decideChangeover(at(2026, 3, 5, 9, 0, 20), ChangeoverTime::NineAm, latch).run());
    EXPECT_FALSE(records::decideChangeover(at(2026, 3, 5, 9, 0, 30), ChangeoverTime::NineAm, latch).run());

    // Next day's catch-up minute is armed even though the load closed yesterday's instant.
    records::ChangeoverLatch next;
    const auto n = records::decideStartupCatchUp(at(2026, 3, 5, 8, 40, 10), at(2026, 3, 6, 8, 30, 0),
                                                 ChangeoverTime::NineAm, next, false);
    ASSERT_TRUE(n.run);
    next.closed = n.instant;
    EXPECT_EQ(records::decideChangeover(at(2026, 3, 6, 9, 0, 7), ChangeoverTime::NineAm, next).kind,
              ChangeoverKind::CatchUp);
}

}  // namespace
