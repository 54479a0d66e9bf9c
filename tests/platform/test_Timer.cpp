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

}  // namespace
