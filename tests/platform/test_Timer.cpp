#include "platform/Timer.h"
#include "support/WaitLimit.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A second start() leaves the count of a running timer alone (QTimer::start
// would begin it again). Judged on the time to the next tick, which only a
// restart can raise back to the full interval, so a loaded machine that
// delays the test does not change the outcome.
TEST(Timer, StartLeavesARunningTimerAlone)
{
    platform::Timer t;
    t.setInterval(150);
    int ticks = 0;
    QObject::connect(&t, &platform::Timer::tick, [&] { ++ticks; });
    t.start();
    QTest::qWait(100);
    // Well inside a period (a tick may have come meanwhile on a busy machine).
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.remainingTime() >= 0 && t.remainingTime() <= 140; }, HungMs));
    const int before = t.remainingTime();
    t.start();  // must not restart the count
    EXPECT_LE(t.remainingTime(), before);
    t.restart();  // starts the count afresh
    EXPECT_GT(t.remainingTime(), before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, HungMs));
    t.stop();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.remainingTime(), -1);
    t.setEnabled(true);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.interval(), 150);
}

// Ticks that can only move a count on do not wake the program: they come
// with the first tick that may act, in the one wake, before it. (A timer
// that woke for each would deliver one tick per wake.)
TEST(Timer, QuietTicksComeWithTheTickThatMayAct)
{
    platform::Timer t;
    t.setInterval(5);
    int ticks = 0;
    t.setQuietTicks([&] { return ticks < 4 ? 4 - ticks : 0; });
    QObject::connect(&t, &platform::Timer::tick, [&] { ++ticks; });
    QSignalSpy spy(&t, &platform::Timer::tick);
    t.start();
    EXPECT_TRUE(t.isActive());
    ASSERT_TRUE(spy.wait(HungMs));
    EXPECT_GE(spy.count(), 5);
    t.stop();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.remainingTime(), -1);
}

// The ticks slept through are dispatched before a change of what they count
// (inTickOrder) and when the timer stops; a start of the running timer
// leaves its count alone.
TEST(Timer, SleptTicksComeBeforeAChangeAndAStop)
{
    platform::Timer t;
    t.setInterval(5);
    t.setQuietTicks([] { return 1000000; });
    int ticks = 0;
    QObject::connect(&t, &platform::Timer::tick, [&] { ++ticks; });
    QElapsedTimer since;
    since.start();
    t.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return since.elapsed() >= 30; }, HungMs));
    EXPECT_EQ(ticks, 0) << "no tick woke the program";
    const int left = t.remainingTime();
    EXPECT_LE(left, 5);
    t.start();
    EXPECT_LE(t.remainingTime(), left);
    int seen = -1;
    t.inTickOrder([&] { seen = ticks; });
    EXPECT_GE(seen, 5);
    EXPECT_EQ(ticks, seen) << "the change came after them, nothing since";
    since.restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return since.elapsed() >= 15; }, HungMs));
    EXPECT_EQ(ticks, seen);
    t.stop();
    EXPECT_GE(ticks, seen + 2);
    const int stopped = ticks;
    QTest::qWait(20);
    EXPECT_EQ(ticks, stopped);

    // At an interval of 0 it ticks once for each pass of the event loop, as
    // a QTimer does, and the program goes on.
    t.setInterval(0);
    t.start();
    QTest::qWait(20);
    EXPECT_GT(ticks, stopped);
    t.stop();
}

}  // namespace
