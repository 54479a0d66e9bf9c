#include "platform/Timer.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Timer, StartLeavesARunningTimerAlone)
{
    platform::Timer t;
    t.setInterval(150);
    int ticks = 0;
    QObject::connect(&t, &platform::Timer::tick, [&] { ++ticks; });
    QElapsedTimer clock;
    clock.start();
    t.start();
    QTest::qWait(100);
    t.start();  // must not restart the count
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 1000));
    EXPECT_LT(clock.elapsed(), 230);  // a restart would have fired at 250 ms
    t.stop();
    EXPECT_FALSE(t.isActive());
    t.setEnabled(true);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.interval(), 150);
}

}  // namespace
