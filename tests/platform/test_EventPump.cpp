// Waits that serve events sleep in the event loop until the next event or
// their deadline: an event ends a pass at once, a quiet wait blocks instead of
// polling, and a test's clock keeps its own polling pass.
#include "platform/EventPump.h"

#include "support/Fakes.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// How often the event loop was entered while the counter lives: to block
// until an event, and in all (every pass of a polling wait enters it once).
class LoopEntries {
public:
    LoopEntries()
    {
        auto* d = QAbstractEventDispatcher::instance();
        blocking_ = QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, [this] { ++blocks; });
        awake_ = QObject::connect(d, &QAbstractEventDispatcher::awake, [this] { ++entries; });
    }
    ~LoopEntries()
    {
        QObject::disconnect(blocking_);
        QObject::disconnect(awake_);
    }
    int blocks = 0;
    int entries = 0;

private:
    QMetaObject::Connection blocking_, awake_;
};

TEST(EventPump, APassEndsOnceAnEventHasBeenServed)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // A deadline far away: only the event can end the pass in time for the test.
    while (!ran)
        platform::waitForEvents(600000);
    EXPECT_TRUE(ran);
}

TEST(EventPump, AQuietWaitBlocksInsteadOfPolling)
{
    platform::Clock& c = platform::clock();
    const quint32 start = c.tickCount();
    LoopEntries loop;
    while (c.tickCount() - start <= 50u)
        platform::waitForEvents(int(51u - (c.tickCount() - start)));
    EXPECT_GE(loop.blocks, 1);
    // A 1 ms poll would have entered the loop about fifty times.
    EXPECT_LT(loop.entries, 10);
}

TEST(EventPump, WaitUntilSleepsUntilAnEventChangesTheCondition)
{
    bool done = false;
    QTimer::singleShot(30, [&] { done = true; });
    LoopEntries loop;
    platform::waitUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_GE(loop.blocks, 1);
    EXPECT_LT(loop.entries, 10);
}

TEST(EventPump, YieldUntilStillLooksEveryMillisecond)
{
    // A condition no event changes (here: the tick count itself) is seen.
    platform::Clock& c = platform::clock();
    const quint32 start = c.tickCount();
    platform::yieldUntil([&] { return c.tickCount() - start >= 5u; });
    EXPECT_GE(c.tickCount() - start, 5u);
}

// A test's clock cannot wake on events: each pass processes what is pending
// and sleeps 1 ms on that clock (serveEvents does not sleep), so the tests
// that drive time by hand see the same passes as ever.
TEST(EventPump, ATestsClockPollsAndMovesItsOwnTime)
{
    FakeClock fake;
    platform::Services s = platform::services();
    s.clock = &fake;
    platform::ServicesOverride use(s);
    int ran = 0;
    QTimer::singleShot(0, [&] { ++ran; });
    const quint32 start = fake.ticks;
    platform::waitForEvents(500);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(fake.ticks - start, 1u);
    QTimer::singleShot(0, [&] { ++ran; });
    platform::serveEvents(500);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(fake.ticks - start, 1u);
    platform::yieldOnce();
    EXPECT_EQ(fake.ticks - start, 2u);
}

}  // namespace

namespace {

// The refresh after a dispatched event: left out when the handler says its
// event changed nothing shown, judged for each event on its own.
class Refreshes : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setAfterEventHook([this] { ++refreshes; });
    }
    void TearDown() override { platform::setAfterEventHook({}); }
    int refreshes = 0;
};

TEST_F(Refreshes, AnEventRefreshesUnlessItsHandlerChangedNothingShown)
{
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] { platform::nothingShownChanged(); });
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 2);
}

TEST_F(Refreshes, EventsServedInsideAHandlerAreJudgedOnTheirOwn)
{
    // A quiet event inside one that changes the windows, and the reverse.
    platform::dispatchEvent([] { platform::dispatchEvent([] { platform::nothingShownChanged(); }); });
    EXPECT_EQ(refreshes, 1);
    platform::dispatchEvent([] {
        platform::dispatchEvent([] {});
        platform::nothingShownChanged();
    });
    EXPECT_EQ(refreshes, 2);
    // A handler called directly, outside any dispatch, says nothing to the
    // next event.
    platform::nothingShownChanged();
    platform::dispatchEvent([] {});
    EXPECT_EQ(refreshes, 3);
}

}  // namespace
