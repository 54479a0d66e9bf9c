#include "platform/ClockTimer.h"
#include "support/InstalledClock.h"

#include "platform/Services.h"
#include "support/Fakes.h"
#include "support/WaitLimit.h"

#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ClockTimers : public ::testing::Test {
protected:
    InstalledClock installed_;  // the program's clock while the test runs
    FakeClock& clock = installed_.clock;
    QStringList fired;

    std::unique_ptr<platform::ClockTimer> timer(const QString& name)
    {
        auto t = std::make_unique<platform::ClockTimer>();
        QObject::connect(t.get(), &platform::ClockTimer::timeout, [this, name, &c = clock] {
            fired << QStringLiteral("%1@%2").arg(name).arg(c.ticks);
        });
        return t;
    }
};

// The test's clock runs the timers as its time passes their due ticks, in
// time order, ties in the order they were started; a timer started by one
// that fired runs in the same advance when it falls due within it.
TEST_F(ClockTimers, RunInTimeOrderAsTheTestClockMovesOn)
{
    auto a = timer("a"), b = timer("b"), c = timer("c"), d = timer("d");
    QObject::connect(a.get(), &platform::ClockTimer::timeout, [&] { d->start(50); });
    b->start(300);
    a->start(100);
    c->start(100);
    clock.advance(99);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_TRUE(a->isActive());
    clock.advance(200);
    EXPECT_EQ(fired, QStringList({"a@1100", "c@1100", "d@1150"}));
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(clock.ticks, 1299u);
    EXPECT_TRUE(clock.runNext());
    EXPECT_EQ(fired.last(), "b@1300");
    EXPECT_FALSE(clock.runNext());
    EXPECT_EQ(clock.armedCount(), 0);
}

// Stopped, restarted, repeating, gone: each as a timer should.
TEST_F(ClockTimers, StopRestartRepeatAndDestroy)
{
    auto a = timer("a"), r = timer("r");
    a->start(100);
    clock.advance(60);
    a->start(100);  // counts afresh
    clock.advance(60);
    EXPECT_TRUE(fired.isEmpty());
    a->stop();
    clock.advance(1000);
    EXPECT_TRUE(fired.isEmpty());

    r->setSingleShot(false);
    r->start(40);
    clock.advance(130);
    EXPECT_EQ(fired, QStringList({"r@2160", "r@2200", "r@2240"}));
    EXPECT_TRUE(r->isActive());
    r.reset();  // a timer that goes away leaves the clock
    EXPECT_EQ(clock.armedCount(), 0);
    clock.advance(1000);
    EXPECT_EQ(fired.size(), 3);
}

// On the computer's clock the event loop runs the timer.
TEST(ClockTimer, TheComputersClockRunsItFromTheEventLoop)
{
    platform::ClockTimer t;
    bool fired = false;
    QObject::connect(&t, &platform::ClockTimer::timeout, [&] { fired = true; });
    t.start(1);
    EXPECT_TRUE(t.isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, HungMs));
    EXPECT_FALSE(t.isActive());
}

}  // namespace
